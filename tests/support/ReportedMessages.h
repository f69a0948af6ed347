// The messages the module reports, as a recording target logs them: the
// texts of its string table, numbers 101 to 103.
#pragma once

namespace ReportedMessages {

const char* const CannotOpen = "ReportError(\"Не удается открыть файл\")";
const char* const UnknownFormat = "ReportError(\"Файл содержит данные в неизвестном формате\")";
const char* const Aborted = "ReportError(\"Импорт файла прерван из-за ошибки\")";

} // namespace ReportedMessages
