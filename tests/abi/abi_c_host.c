/* A host written in C, standing in for one built with Microsoft's compiler.
 *
 * It reaches the plug-in only through hand-written tables of function
 * pointers laid out as the Microsoft x64 C++ ABI lays out the vtables:
 * `this` is the first argument of every slot, and a slot that returns a
 * struct by value takes the hidden result pointer second and returns it.
 * A mismatch between the DLL's slots and that convention fails here. */
#include <windows.h>
#include <oleauto.h>

#include <stdio.h>
#include <string.h>
#include <wchar.h>

static int failures = 0;

#define CHECK(condition, ...)                                   \
    do {                                                        \
        if (!(condition)) {                                     \
            ++failures;                                         \
            fprintf(stderr, "FAILED %s:%d: ", __FILE__, __LINE__); \
            fprintf(stderr, __VA_ARGS__);                       \
            fprintf(stderr, "\n");                              \
        }                                                       \
    } while (0)

typedef struct PluginVtbl PluginVtbl;
typedef struct { const PluginVtbl* vtbl; } PluginObject;

/* bool results travel in AL; read them as one byte. */
struct PluginVtbl {
    void (*AddRef)(PluginObject* self);                               /* 0 */
    unsigned char (*Release)(PluginObject* self);                     /* 1 */
    PluginObject* (*Cast)(PluginObject* self, int kind);              /* 2 */
    BSTR (*GetName)(PluginObject* self);                              /* 3 */
    GUID* (*GetId)(PluginObject* self, GUID* result);                 /* 4 */
    int (*GetKind)(PluginObject* self);                               /* 5 */
    void (*LoadSettings)(PluginObject* self, void* reader);           /* 6 */
    void (*SaveSettings)(PluginObject* self, void* writer);           /* 7 */
    void* (*GetPropertyController)(PluginObject* self);               /* 8 */
    BSTR (*GetFileFilter)(PluginObject* self);                        /* 9 */
    BSTR (*GetFormatName)(PluginObject* self);                        /* 10 */
    void (*Import)(PluginObject* self, void* files, void* target);    /* 11 */
};

typedef struct ControllerVtbl ControllerVtbl;
typedef struct { const ControllerVtbl* vtbl; } Controller;
struct ControllerVtbl {
    void (*FillPropertyList)(Controller* self, void* list);           /* 0 */
    unsigned char (*CanChangeValue)(Controller* self, int field, int value); /* 1 */
    unsigned char (*CanApply)(Controller* self);                      /* 2 */
    void (*ApplyPropertyList)(Controller* self);                      /* 3 */
    void (*Dismiss)(Controller* self);                                /* 4 */
};

/* The host's settings store, as C objects with their own tables. */
typedef struct SettingsVtbl SettingsVtbl;
typedef struct {
    const SettingsVtbl* vtbl;
    int stored;
    int readCalls;
    int writeCalls;
    int badKey;
    int badDefault;
} Settings;

struct SettingsVtbl {
    void* slot0;
    int (*Int)(Settings* self, const wchar_t* key, int value); /* ReadInt / WriteInt */
};

static int ReadInt(Settings* self, const wchar_t* key, int defaultValue)
{
    ++self->readCalls;
    if (wcscmp(key, L"DeviceType") != 0)
        self->badKey = 1;
    if (defaultValue != 0)
        self->badDefault = 1;
    return self->stored;
}

static int WriteInt(Settings* self, const wchar_t* key, int value)
{
    ++self->writeCalls;
    if (wcscmp(key, L"DeviceType") != 0)
        self->badKey = 1;
    self->stored = value;
    return 0;
}

static const SettingsVtbl readerVtbl = {0, ReadInt};
static const SettingsVtbl writerVtbl = {0, WriteInt};

static void CheckText(BSTR text, const wchar_t* expected, const char* what)
{
    CHECK(text != 0, "%s returned null", what);
    if (!text)
        return;
    CHECK(SysStringLen(text) == wcslen(expected) && wcscmp(text, expected) == 0,
          "%s returned the wrong text", what);
    SysFreeString(text);
}

int main(void)
{
    wchar_t path[MAX_PATH];
    DWORD length = GetModuleFileNameW(0, path, MAX_PATH);
    while (length > 0 && path[length - 1] != L'\\' && path[length - 1] != L'/')
        --length;
    wcscpy(path + length, L"gts7import.dll");

    HMODULE module = LoadLibraryW(path);
    CHECK(module != 0, "LoadLibraryW failed: %lu", GetLastError());
    if (!module)
        return 1;

    typedef PluginObject* (*CreatePluginFunction)(void);
    CreatePluginFunction create = (CreatePluginFunction)(void*)GetProcAddress(module, "CreatePlugin");
    CHECK(create != 0, "CreatePlugin is not exported under its plain name");
    if (!create)
        return 1;

    PluginObject* plugin = create();
    CHECK(plugin != 0, "CreatePlugin returned null");
    if (!plugin)
        return 1;

    /* Slot 4 as Microsoft's compiler calls it: this first, result second. */
    GUID id;
    memset(&id, 0xCC, sizeof id);
    GUID* answered = plugin->vtbl->GetId(plugin, &id);
    static const unsigned char expectedId[16] = {0x77, 0x95, 0x5D, 0x28, 0x1E, 0x8A, 0xDB, 0x46,
                                                 0x97, 0x1D, 0x55, 0x98, 0xBC, 0x65, 0xF7, 0x5B};
    CHECK(answered == &id, "GetId must return the result pointer it was given");
    CHECK(memcmp(&id, expectedId, 16) == 0, "GetId filled the wrong bytes");

    CheckText(plugin->vtbl->GetName(plugin), L"Topcon GTS-7", "GetName");
    CheckText(plugin->vtbl->GetFormatName(plugin), L"Topcon GTS-7", "GetFormatName");
    CheckText(plugin->vtbl->GetFileFilter(plugin), L"*.txt", "GetFileFilter");
    CHECK(plugin->vtbl->GetKind(plugin) == 2, "GetKind");

    for (int kind = 0; kind <= 2; ++kind) {
        PluginObject* cast = plugin->vtbl->Cast(plugin, kind);
        CHECK(cast == plugin, "Cast(%d) must return the object itself", kind);
        if (cast)
            CHECK(cast->vtbl->Release(cast) == 0, "Release after Cast(%d) must answer false", kind);
    }
    CHECK(plugin->vtbl->Cast(plugin, 3) == 0, "Cast(3) must answer null");
    CHECK(plugin->vtbl->Cast(plugin, -1) == 0, "Cast(-1) must answer null");

    Settings reader = {&readerVtbl, 1, 0, 0, 0, 0};
    Settings writer = {&writerVtbl, -1, 0, 0, 0, 0};
    plugin->vtbl->LoadSettings(plugin, &reader);
    plugin->vtbl->SaveSettings(plugin, &writer);
    CHECK(reader.readCalls == 1 && writer.writeCalls == 1, "one ReadInt and one WriteInt expected");
    CHECK(!reader.badKey && !writer.badKey, "settings key must be DeviceType");
    CHECK(!reader.badDefault, "ReadInt default must be 0");
    CHECK(writer.stored == 1, "SaveSettings must write what LoadSettings read, got %d", writer.stored);

    Controller* controller = (Controller*)plugin->vtbl->GetPropertyController(plugin);
    CHECK(controller != 0 && (void*)controller != (void*)plugin,
          "the controller is the object's second interface");
    if (controller) {
        CHECK(controller->vtbl->CanApply(controller) != 0, "CanApply must answer true");
        CHECK(controller->vtbl->CanChangeValue(controller, 0, 1) != 0, "CanChangeValue must answer true");
        controller->vtbl->Dismiss(controller);
    }

    plugin->vtbl->AddRef(plugin);
    CHECK(plugin->vtbl->Release(plugin) == 0, "Release with two references must answer false");
    CHECK(plugin->vtbl->Release(plugin) != 0, "the last Release must answer true");

    FreeLibrary(module);
    if (failures == 0)
        printf("abi_c_host: all checks passed\n");
    return failures == 0 ? 0 : 1;
}
