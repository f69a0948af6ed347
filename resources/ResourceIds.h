// Numbers of the module's own resources; shared by the .rc file and the code.
#pragma once

#define IDS_CANNOT_OPEN_FILE   101
#define IDS_UNKNOWN_FORMAT     102
#define IDS_IMPORT_ABORTED     103

#define GTS7_VERSION_BINARY    2,0,21,0
#define GTS7_VERSION_TEXT      "2.00.0021"
