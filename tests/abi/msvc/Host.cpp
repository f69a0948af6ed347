// A host built the way the real one is: by a compiler of the Microsoft C++
// ABI (clang for x86_64-pc-windows-msvc, linked by lld-link, without a C
// runtime). It includes the SDK headers as such a host does, with
// PLUGIN_SDK_INTERFACES_ONLY, and reaches gts7import.dll through them
// alone. Its compiler lays out every call itself: `this` and the hidden
// result pointer of GetId, bool results in AL, float and double arguments
// in XMM registers, the controller as a second interface of the plug-in
// object. Where the DLL's compiler does otherwise, a check here fails.
//
// It calls every slot of the plug-in, of its property page and of the
// combo items, implements the settings, the property list and an import
// target of its own, and imports two of our samples, a book with a value
// its converter refuses, and a file that is not there.
#include "sdk/Export.h"
#include "sdk/ImportTarget.h"
#include "sdk/Plugin.h"
#include "sdk/PropertyList.h"
#include "tests/abi/msvc/CallLog.h"
#include "tests/abi/msvc/ImportSide.h"
#include "tests/abi/msvc/PageSide.h"
#include "tests/abi/msvc/Report.h"
#include "tests/abi/msvc/Runtime.h"
#include "tests/abi/msvc/Text.h"
#include "tests/abi/msvc/Win32.h"

using Plugin::IGroundBasedMIP;
using Plugin::IPlugin;
using Plugin::IPropertyListViewController;

namespace {

// {285D9577-8A1E-46DB-971D-5598BC65F75B} in memory order.
const unsigned char ExpectedId[16] = {0x77, 0x95, 0x5D, 0x28, 0x1E, 0x8A, 0xDB, 0x46,
                                      0x97, 0x1D, 0x55, 0x98, 0xBC, 0x65, 0xF7, 0x5B};

bool SameBytes(const void* a, const void* b, int size)
{
    const unsigned char* x = static_cast<const unsigned char*>(a);
    const unsigned char* y = static_cast<const unsigned char*>(b);
    for (int i = 0; i < size; ++i)
        if (x[i] != y[i])
            return false;
    return true;
}

// `text` with `tail` appended, into `out` of MAX_PATH characters.
void Join(wchar_t* out, const wchar_t* text, const wchar_t* tail)
{
    int length = 0;
    for (; *text && length < (int)MAX_PATH - 1; ++text)
        out[length++] = *text;
    for (; *tail && length < (int)MAX_PATH - 1; ++tail)
        out[length++] = *tail;
    out[length] = 0;
}

// The build machine's path of a sample as Wine sees it: its root is drive Z:.
void SamplePath(wchar_t* out, const wchar_t* name)
{
    wchar_t folder[MAX_PATH];
    Join(folder, L"Z:", L"" GTS7_SAMPLES_DIR L"/");
    for (wchar_t* c = folder; *c; ++c)
        if (*c == L'/')
            *c = L'\\';
    Join(out, folder, name);
}

// gts7import.dll beside this program, or null after saying why.
HMODULE LoadPlugin()
{
    static wchar_t path[MAX_PATH];
    DWORD length = GetModuleFileNameW(0, path, MAX_PATH);
    while (length > 0 && path[length - 1] != L'\\' && path[length - 1] != L'/')
        --length;
    path[length] = 0;
    Join(path, path, L"gts7import.dll");
    HMODULE module = LoadLibraryW(path);
    if (!module)
        Fail(Text() << "LoadLibraryW(" << path << ") failed with error " << GetLastError());
    return module;
}

// A BSTR answer: its text, and the length its prefix holds. Frees it.
void ExpectString(const char* what, BSTR text, const wchar_t* expected)
{
    if (!text) {
        Fail(Text() << what << " answered null, expected \"" << expected << "\"");
        return;
    }
    const unsigned length = SysStringLen(text);
    if (!WideEquals(text, expected) || length != (unsigned)WideLength(expected))
        Fail(Text() << what << " answered \"" << text << "\" of length " << (long long)length << ", expected \""
                    << expected << "\" of length " << WideLength(expected));
    SysFreeString(text);
}

void ExpectBool(const char* what, bool seen, bool expected)
{
    if (seen != expected)
        Fail(Text() << what << " answered " << TrueFalse(seen) << ", expected " << TrueFalse(expected));
}

// GetId on an object of its own: a DLL that took the hidden result pointer
// first would take the object for the result and write the identifier over
// its table pointer, so that object is never called again.
void CheckId(CreatePluginFunction create)
{
    IPlugin* plugin = create();
    if (!plugin) {
        Fail(Text() << "CreatePlugin answered null");
        return;
    }
    unsigned char objectBefore[16];
    unsigned char objectAfter[16];
    for (int i = 0; i < 16; ++i)
        objectBefore[i] = reinterpret_cast<const unsigned char*>(plugin)[i];

    GUID id;
    for (int i = 0; i < 16; ++i)
        reinterpret_cast<unsigned char*>(&id)[i] = 0xCC;
    id = plugin->GetId();

    for (int i = 0; i < 16; ++i)
        objectAfter[i] = reinterpret_cast<const unsigned char*>(plugin)[i];
    if (!SameBytes(objectBefore, objectAfter, 16)) {
        Fail(Text() << "GetId wrote over the plug-in object (its first bytes are now " << Text().Hex(objectAfter, 16).Bytes()
                    << "): the DLL takes the hidden result pointer before `this`");
        return;
    }
    if (!SameBytes(&id, ExpectedId, 16))
        Fail(Text() << "GetId answered the bytes " << Text().Hex(&id, 16).Bytes() << ", expected "
                    << Text().Hex(ExpectedId, 16).Bytes());
    ExpectBool("Release of the only reference", plugin->Release(), true);
}

// Name, format, filter and kind; two names are two strings.
void CheckIdentity(IPlugin* plugin)
{
    BSTR first = plugin->GetName();
    BSTR second = plugin->GetName();
    if (first && first == second)
        Fail(Text() << "two GetName calls answered the same BSTR");
    ExpectString("GetName", first, L"Topcon GTS-7");
    ExpectString("GetName, again", second, L"Topcon GTS-7");
    IGroundBasedMIP* import = static_cast<IGroundBasedMIP*>(plugin);
    ExpectString("GetFormatName", import->GetFormatName(), L"Topcon GTS-7");
    ExpectString("GetFileFilter", import->GetFileFilter(), L"*.txt");
    const int kind = plugin->GetKind();
    if (kind != 2)
        Fail(Text() << "GetKind answered " << kind << ", expected 2");
}

// Cast to every kind, AddRef and Release, with their bool answers.
void CheckCounting(IPlugin* plugin)
{
    for (int kind = 0; kind <= 2; ++kind) {
        IPlugin* cast = plugin->Cast(kind);
        if (cast != plugin) {
            Fail(Text() << "Cast(" << kind << ") answered another pointer than the object's");
            continue;
        }
        ExpectBool("Release after a Cast", cast->Release(), false);
    }
    const int unknownKinds[] = {3, -1};
    for (int kind : unknownKinds) {
        if (plugin->Cast(kind))
            Fail(Text() << "Cast(" << kind << ") answered an object, expected null");
    }
    plugin->AddRef();
    ExpectBool("Release of one of two references", plugin->Release(), false);
}

// The settings, then the property page as a user changes the device type:
// the stored 7 is offered unchanged, the user picks Topcon (0), and the
// page's answer is what the settings keep.
void CheckSettingsAndPage(IPlugin* plugin)
{
    Settings settings(7);
    plugin->LoadSettings(&settings);
    plugin->SaveSettings(&settings);
    static const char* const load[] = {
        "settings.ReadInt(DeviceType, 0) -> 7",
        "settings.WriteInt(DeviceType, 7)",
    };
    Log().Expect("LoadSettings and SaveSettings", load, sizeof load / sizeof load[0]);

    IPropertyListViewController* controller = plugin->GetPropertyController();
    if (!controller) {
        Fail(Text() << "GetPropertyController answered null");
        return;
    }
    if (plugin->GetPropertyController() != controller)
        Fail(Text() << "GetPropertyController answered another pointer the second time");
    if (static_cast<void*>(controller) == static_cast<void*>(plugin))
        Fail(Text() << "the controller is at the plug-in pointer; it is the object's second interface");
    ExpectBool("CanChangeValue(0, 1)", controller->CanChangeValue(0, 1), true);
    ExpectBool("CanApply", controller->CanApply(), true);
    controller->Dismiss();

    PropertyList list(1, 0);
    controller->FillPropertyList(&list);
    static const char* const fill[] = {
        "list.SetTitle(Выбор типа прибора)",
        "list.AddComboField(0, true, Тип прибора, items, 7)",
        "items.IsValid() -> true items.GetCurrent() -> item0 item0.GetValue() -> 0"
        " item0.GetText() -> Topcon, length 6 item0.AddRef() item0.Release() -> false items.MoveNext()",
        "items.IsValid() -> true items.GetCurrent() -> item1 item1.GetValue() -> 1"
        " item1.GetText() -> Berger, length 6 item1.AddRef() items.MoveNext()",
        "items.IsValid() -> false items.MoveNext() items.IsValid() -> false",
        "items.Reset() items.IsValid() -> true items.GetCurrent() -> item0",
    };
    Log().Expect("FillPropertyList", fill, sizeof fill / sizeof fill[0]);

    // The item the host kept outlives the fill, until the host lets it go.
    if (!list.kept) {
        Fail(Text() << "the host kept no combo item");
    } else {
        const int value = list.kept->GetValue();
        if (value != 1)
            Fail(Text() << "the kept item's GetValue answered " << value << ", expected 1");
        ExpectString("the kept item's GetText", list.kept->GetText(), L"Berger");
        ExpectBool("the kept item's last Release", list.kept->Release(), true);
    }

    controller->ApplyPropertyList();
    plugin->SaveSettings(&settings);
    static const char* const apply[] = {
        "list.GetFieldValue(0) -> 0",
        "settings.WriteInt(DeviceType, 0)",
    };
    Log().Expect("ApplyPropertyList and SaveSettings", apply, sizeof apply / sizeof apply[0]);
}

// Writes `bytes` to a new file at `path`.
bool WriteBook(const wchar_t* path, const char* bytes)
{
    HANDLE file = CreateFileW(path, GENERIC_WRITE, 0, 0, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, 0);
    if (file == INVALID_HANDLE_VALUE) {
        Fail(Text() << "cannot write " << path << ": error " << GetLastError());
        return false;
    }
    DWORD size = 0;
    while (bytes[size])
        ++size;
    DWORD written = 0;
    const BOOL ok = WriteFile(file, bytes, size, &written, 0);
    CloseHandle(file);
    if (!ok || written != size)
        Fail(Text() << "cannot write " << path << ": error " << GetLastError());
    return ok && written == size;
}

// One Import call over four files, device type Topcon. The expected calls
// are the field books' own text: each converter answers the number as the
// book wrote it (see HostConverter), so a delivered value reads as its
// field. Progress is 100 * (line + 1) / 19 in single precision.
void CheckImport(IGroundBasedMIP* plugin)
{
    static wchar_t feetGon[MAX_PATH];
    static wchar_t resection[MAX_PATH];
    static wchar_t refused[MAX_PATH];
    static wchar_t absent[MAX_PATH];
    SamplePath(feetGon, L"feet-gon.txt");
    SamplePath(resection, L"resection.txt");
    wchar_t folder[MAX_PATH];
    const DWORD length = GetTempPathW(MAX_PATH, folder);
    if (length == 0 || length > MAX_PATH - 40) {
        Fail(Text() << "GetTempPathW failed with error " << GetLastError());
        return;
    }
    wchar_t prefix[MAX_PATH];
    Text number;
    number << GetCurrentProcessId();
    wchar_t wideNumber[24];
    int digits = 0;
    for (const char* c = number.Bytes(); *c; ++c)
        wideNumber[digits++] = (wchar_t)*c;
    wideNumber[digits] = 0;
    Join(prefix, folder, L"gts7_msvc_host_");
    Join(prefix, prefix, wideNumber);
    Join(refused, prefix, L"_refused.txt");
    Join(absent, prefix, L"_absent.txt");
    if (!WriteBook(refused, "STN A1,?,CP\r\n"))
        return;

    FileList files;
    files.Add(feetGon, "feet-gon.txt");
    files.Add(resection, "resection.txt");
    files.Add(refused, "refused.txt");
    files.Add(absent, "absent.txt");
    ConverterProvider provider;
    ImportTarget target(provider, files);
    plugin->Import(&files, &target);
    DeleteFileW(refused);

    static const char* const expected[] = {
        "files.Reset() files.IsValid() -> true files.GetCurrent() -> feet-gon.txt",
        "BeginFile(feet-gon.txt)",
        // feet-gon.txt, the dry pass
        "GetConverterProvider() GetLinearConverter(0) GetAngleConverter(1) SetProgress(0)",
        "SetCurrentLine(0) SetProgress(5.2631578)",
        "SetCurrentLine(1) SetProgress(10.5263157)",
        "SetCurrentLine(2) GetLinearConverter(1) GetAngleConverter(4) SetProgress(15.7894735)",
        "SetCurrentLine(3) SetProgress(21.0526314)",
        "SetCurrentLine(4) SetProgress(26.3157902)",
        "SetCurrentLine(5) linear1(5.10) SetProgress(31.5789471)",
        "SetCurrentLine(6) linear1(15000.00) linear1(8000.00) linear1(412.30) SetProgress(36.8421059)",
        "SetCurrentLine(7) angle4(0.0000) SetProgress(42.1052628)",
        "SetCurrentLine(8) linear1(15210.40) linear1(8291.77) linear1(415.88) SetProgress(47.3684196)",
        "SetCurrentLine(9) linear1(5.25) SetProgress(52.6315804)",
        "SetCurrentLine(10) angle4(0.0000) angle4(99.3399) linear1(359.74) SetProgress(57.8947372)",
        "SetCurrentLine(11) linear1(5.25) SetProgress(63.1578941)",
        "SetCurrentLine(12) angle4(397.0016) angle4(100.9791) linear1(73.48) SetProgress(68.421051)",
        "SetCurrentLine(13) linear1(5.25) SetProgress(73.6842117)",
        "SetCurrentLine(14) angle4(369.3061) linear1(90.05) linear1(-1.68) SetProgress(78.9473648)",
        "SetCurrentLine(15) linear1(6.50) SetProgress(84.2105255)",
        "SetCurrentLine(16) angle4(324.1250) angle4(97.1090) linear1(62.78) SetProgress(89.4736862)",
        "SetCurrentLine(17) linear1(5.25) SetProgress(94.7368393)",
        "SetCurrentLine(18) angle4(323.2525) angle4(100.4974) linear1(385.26) SetProgress(100) SetProgress(100)",
        // feet-gon.txt, the real pass
        "GetConverterProvider() GetLinearConverter(0) GetAngleConverter(1) SetProgress(0)",
        // GTS-7
        "SetCurrentLine(0) SetProgress(5.2631578)",
        // JOB     TOPO-FT,
        "SetCurrentLine(1) SetProgress(10.5263157)",
        // UNITS   F,G
        "SetCurrentLine(2) GetLinearConverter(1) GetAngleConverter(4) SetProgress(15.7894735)",
        // DATE    05/06/24
        "SetCurrentLine(3) SetDate(20240605) SetProgress(21.0526314)",
        // TEMP    68,29.92
        "SetCurrentLine(4) SetTemperature(68) SetPressure(29.92) SetProgress(26.3157902)",
        // STN     CP1,5.10,BP
        "SetCurrentLine(5) BeginStation(CP1) linear1(5.10) SetInstrumentHeight(5.1) MarkStationBP()"
        " SetPointCode(BP) SetProgress(31.5789471)",
        // XYZ     15000.00,8000.00,412.30
        "SetCurrentLine(6) linear1(15000.00) SetCoordinateY(15000) linear1(8000.00) SetCoordinateX(8000)"
        " linear1(412.30) SetCoordinateZ(412.3) SetProgress(36.8421059)",
        // BKB     CP2,,0.0000
        "SetCurrentLine(7) SetBacksightPoint(CP2) angle4(0.0000) SetBacksightAngle(0) SetProgress(42.1052628)",
        // XYZ     15210.40,8291.77,415.88
        "SetCurrentLine(8) linear1(15210.40) SetCoordinateY(15210.4) linear1(8291.77) SetCoordinateX(8291.77)"
        " linear1(415.88) SetCoordinateZ(415.88) SetProgress(47.3684196)",
        // BS      CP2,5.25,
        "SetCurrentLine(9) BeginTarget(CP2) linear1(5.25) SetTargetHeight(5.25) SetPointCode()"
        " SetProgress(52.6315804)",
        // SD      0.0000,99.3399,359.74
        "SetCurrentLine(10) angle4(0.0000) SetHorizontalAngle(0) angle4(99.3399) SetVerticalAngle(99.3399)"
        " linear1(359.74) SetSlopeDistance(359.74) SetProgress(57.8947372)",
        // SS      1,5.25,EP
        "SetCurrentLine(11) BeginTarget(1) linear1(5.25) SetTargetHeight(5.25) SetPointCode(EP)"
        " SetProgress(63.1578941)",
        // SD      397.0016,100.9791,73.48
        "SetCurrentLine(12) angle4(397.0016) SetHorizontalAngle(397.0016) angle4(100.9791)"
        " SetVerticalAngle(100.9791) linear1(73.48) SetSlopeDistance(73.48) SetProgress(68.421051)",
        // SS      2,5.25,EP
        "SetCurrentLine(13) BeginTarget(2) linear1(5.25) SetTargetHeight(5.25) SetPointCode(EP)"
        " SetProgress(73.6842117)",
        // HD      369.3061,90.05,-1.68
        "SetCurrentLine(14) angle4(369.3061) SetHorizontalAngle(369.3061) linear1(90.05)"
        " SetHorizontalDistance(90.05) linear1(-1.68) SetHeightDifference(-1.68) SetProgress(78.9473648)",
        // SS      3,6.50,TOE
        "SetCurrentLine(15) BeginTarget(3) linear1(6.50) SetTargetHeight(6.5) SetPointCode(TOE)"
        " SetProgress(84.2105255)",
        // SD      324.1250,97.1090,62.78
        "SetCurrentLine(16) angle4(324.1250) SetHorizontalAngle(324.125) angle4(97.1090)"
        " SetVerticalAngle(97.109) linear1(62.78) SetSlopeDistance(62.78) SetProgress(89.4736862)",
        // FS      CP3,5.25,
        "SetCurrentLine(17) BeginTarget(CP3) linear1(5.25) SetTargetHeight(5.25) SetPointCode()"
        " SetProgress(94.7368393)",
        // SD      323.2525,100.4974,385.26
        "SetCurrentLine(18) angle4(323.2525) SetHorizontalAngle(323.2525) angle4(100.4974)"
        " SetVerticalAngle(100.4974) linear1(385.26) SetSlopeDistance(385.26) SetProgress(100) SetProgress(100)",
        "files.MoveNext() files.IsValid() -> true files.GetCurrent() -> resection.txt",
        "BeginFile(resection.txt)",
        // resection.txt, the dry pass
        "GetConverterProvider() GetLinearConverter(0) GetAngleConverter(1) SetProgress(0)",
        "SetCurrentLine(0) SetProgress(5.2631578)",
        "SetCurrentLine(1) SetProgress(10.5263157)",
        "SetCurrentLine(2) SetProgress(15.7894735)",
        "SetCurrentLine(3) SetProgress(21.0526314)",
        "SetCurrentLine(4) SetProgress(26.3157902)",
        "SetCurrentLine(5) linear0(1.600) SetProgress(31.5789471)",
        "SetCurrentLine(6) angle1(0.00.00) angle1(88.53.32) linear0(132.002) SetProgress(36.8421059)",
        "SetCurrentLine(7) linear0(1.600) SetProgress(42.1052628)",
        "SetCurrentLine(8) angle1(282.38.47) angle1(90.26.57) linear0(97.829) SetProgress(47.3684196)",
        "SetCurrentLine(9) linear0(1.300) SetProgress(52.6315804)",
        "SetCurrentLine(10) angle1(149.53.43) angle1(89.44.47) linear0(97.188) SetProgress(57.8947372)",
        "SetCurrentLine(11) DeclareResectionPoint(R1) DeclareResectionPoint(R2) DeclareResectionPoint(R3)"
        " linear0(1.512) SetProgress(63.1578941)",
        "SetCurrentLine(12) linear0(6210.442) linear0(2385.117) linear0(98.760) SetProgress(68.421051)",
        "SetCurrentLine(13) linear0(1.500) SetProgress(73.6842117)",
        "SetCurrentLine(14) angle1(355.12.37) angle1(89.52.29) linear0(18.294) SetProgress(78.9473648)",
        "SetCurrentLine(15) linear0(1.500) SetProgress(84.2105255)",
        "SetCurrentLine(16) angle1(80.55.26) angle1(90.26.15) linear0(23.836) SetProgress(89.4736862)",
        "SetCurrentLine(17) linear0(1.500) SetProgress(94.7368393)",
        "SetCurrentLine(18) angle1(282.21.44) angle1(89.05.24) linear0(21.599) SetProgress(100)"
        " SetProgress(100)",
        // resection.txt, the real pass
        "GetConverterProvider() GetLinearConverter(0) GetAngleConverter(1) SetProgress(0)",
        // GTS-700
        "SetCurrentLine(0) SetProgress(5.2631578)",
        // JOB     RESECT-24,free station P100
        "SetCurrentLine(1) SetProgress(10.5263157)",
        // UNITS   M,D
        "SetCurrentLine(2) SetProgress(15.7894735)",
        // DATE    14.05.24
        "SetCurrentLine(3) SetDate(20240514) SetProgress(21.0526314)",
        // ATMOS   16.0,1002.5
        "SetCurrentLine(4) SetTemperature(16) SetPressure(1002.5) SetProgress(26.3157902)",
        // RES_OBS R1,1.600
        "SetCurrentLine(5) linear0(1.600) SetProgress(31.5789471)",
        // SD      0.0000,88.5332,132.002
        "SetCurrentLine(6) angle1(0.00.00) angle1(88.53.32) linear0(132.002) SetProgress(36.8421059)",
        // RES_OBS R2,1.600
        "SetCurrentLine(7) linear0(1.600) SetProgress(42.1052628)",
        // SD      282.3847,90.2657,97.829
        "SetCurrentLine(8) angle1(282.38.47) angle1(90.26.57) linear0(97.829) SetProgress(47.3684196)",
        // RES_OBS R3,1.300
        "SetCurrentLine(9) linear0(1.300) SetProgress(52.6315804)",
        // SD      149.5343,89.4447,97.188
        "SetCurrentLine(10) angle1(149.53.43) angle1(89.44.47) linear0(97.188) SetProgress(57.8947372)",
        // STN     P100,1.512,
        "SetCurrentLine(11) BeginStation(P100) linear0(1.512) SetInstrumentHeight(1.512) SetPointCode()"
        " SetProgress(63.1578941)",
        // XYZ     6210.442,2385.117,98.760
        "SetCurrentLine(12) linear0(6210.442) SetCoordinateY(6210.442) linear0(2385.117)"
        " SetCoordinateX(2385.117) linear0(98.760) SetCoordinateZ(98.76) SetProgress(68.421051)",
        // SS      201,1.500,KERB
        "SetCurrentLine(13) BeginTarget(201) linear0(1.500) SetTargetHeight(1.5) SetPointCode(KERB)"
        " SetProgress(73.6842117)",
        // SD      355.1237,89.5229,18.294
        "SetCurrentLine(14) angle1(355.12.37) SetHorizontalAngle(355.1237) angle1(89.52.29)"
        " SetVerticalAngle(89.5229) linear0(18.294) SetSlopeDistance(18.294) SetProgress(78.9473648)",
        // SS      202,1.500,KERB
        "SetCurrentLine(15) BeginTarget(202) linear0(1.500) SetTargetHeight(1.5) SetPointCode(KERB)"
        " SetProgress(84.2105255)",
        // SD      80.5526,90.2615,23.836
        "SetCurrentLine(16) angle1(80.55.26) SetHorizontalAngle(80.5526) angle1(90.26.15)"
        " SetVerticalAngle(90.2615) linear0(23.836) SetSlopeDistance(23.836) SetProgress(89.4736862)",
        // SS      203,1.500,LP
        "SetCurrentLine(17) BeginTarget(203) linear0(1.500) SetTargetHeight(1.5) SetPointCode(LP)"
        " SetProgress(94.7368393)",
        // SD      282.2144,89.0524,21.599; then the RES_OBS records held back, at the end of the book
        "SetCurrentLine(18) angle1(282.21.44) SetHorizontalAngle(282.2144) angle1(89.05.24)"
        " SetVerticalAngle(89.0524) linear0(21.599) SetSlopeDistance(21.599) SetProgress(100) BeginTarget(R1)"
        " SetHorizontalAngle(0) SetVerticalAngle(88.5332) SetSlopeDistance(132.002) SetTargetHeight(1.6)"
        " BeginTarget(R2) SetHorizontalAngle(282.3847) SetVerticalAngle(90.2657) SetSlopeDistance(97.829)"
        " SetTargetHeight(1.6) BeginTarget(R3) SetHorizontalAngle(149.5343) SetVerticalAngle(89.4447)"
        " SetSlopeDistance(97.188) SetTargetHeight(1.3) SetProgress(100)",
        "files.MoveNext() files.IsValid() -> true files.GetCurrent() -> refused.txt",
        "BeginFile(refused.txt)",
        // refused.txt, the dry pass: the converter refuses "?"
        "GetConverterProvider() GetLinearConverter(0) GetAngleConverter(1) SetProgress(0)",
        "SetCurrentLine(0) linear0(?) refused SetProgress(100) SetProgress(100)",
        // refused.txt, the real pass
        "GetConverterProvider() GetLinearConverter(0) GetAngleConverter(1) SetProgress(0)",
        // STN A1,?,CP: no instrument height
        "SetCurrentLine(0) BeginStation(A1) linear0(?) refused SetPointCode(CP) SetProgress(100)"
        " SetProgress(100)",
        "files.MoveNext() files.IsValid() -> true files.GetCurrent() -> absent.txt",
        // absent.txt: message 101, no pass
        "BeginFile(absent.txt) ReportError(Не удается открыть файл)",
        "files.MoveNext() files.IsValid() -> false",
    };
    Log().Expect("Import", expected, sizeof expected / sizeof expected[0]);
    provider.CheckAllReleased("after the import");
}

} // namespace

int RunHost()
{
    HMODULE module = LoadPlugin();
    if (!module)
        return 2;
    const CreatePluginFunction create =
        reinterpret_cast<CreatePluginFunction>(GetProcAddress(module, PLUGIN_EXPORT_NAME));
    if (!create) {
        Fail(Text() << "the DLL exports no " << PLUGIN_EXPORT_NAME);
        return 2;
    }

    CheckId(create);
    IPlugin* plugin = create();
    if (!plugin) {
        Fail(Text() << "CreatePlugin answered null");
        return 2;
    }
    CheckIdentity(plugin);
    CheckCounting(plugin);
    CheckSettingsAndPage(plugin);
    CheckImport(static_cast<IGroundBasedMIP*>(plugin));
    ExpectBool("the last Release", plugin->Release(), true);
    FreeLibrary(module);

    if (FailureCount()) {
        PrintErrorLine(Text() << "abi_msvc_host: " << FailureCount() << " checks failed");
        return 1;
    }
    PrintLine(Text() << "abi_msvc_host: every check passed");
    return 0;
}
