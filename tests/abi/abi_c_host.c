/* A host written in C, standing in for one built with Microsoft's compiler.
 *
 * It reaches the plug-in only through hand-written tables of function
 * pointers laid out as the Microsoft x64 C++ ABI lays out the vtables:
 * `this` is the first argument of every slot, and a slot that returns a
 * struct by value takes the hidden result pointer second and returns it.
 * A mismatch between the DLL's slots and that convention fails here.
 *
 * Beyond the plug-in object it plays the host's side of an import (target,
 * converter provider, converters, file list) and of the property page
 * (property list), and checks the calls each receives in order. */
#include <windows.h>
#include <oleauto.h>

#include <stdarg.h>
#include <stdio.h>
#include <string.h>
#include <wchar.h>

/* Counts failed checks across the whole run; main turns it into the exit code, 0 only when every
   CHECK held. */
static int failures = 0;

/* Records a failure and prints file, line and a printf-style message, then carries on, so one run
   reports every failed check rather than stopping at the first. */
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
/* The table pointer is the object's only and first member, as in a C++ object with one interface,
   so a PluginObject pointer is the very pointer the DLL hands out. */
typedef struct { const PluginVtbl* vtbl; } PluginObject;

/* bool results travel in AL; read them as one byte. */
struct PluginVtbl {
    void (*AddRef)(PluginObject* self);                               /* 0 */
    unsigned char (*Release)(PluginObject* self);                     /* 1 */
    /* Answers the same object or null; a non-null answer carries a reference the caller must give
       back through Release. */
    PluginObject* (*Cast)(PluginObject* self, int kind);              /* 2 */
    BSTR (*GetName)(PluginObject* self);                              /* 3 */
    /* Microsoft's convention for a by-value struct: `this` first, the caller's result buffer
       second, and the same buffer pointer returned. */
    GUID* (*GetId)(PluginObject* self, GUID* result);                 /* 4 */
    int (*GetKind)(PluginObject* self);                               /* 5 */
    void (*LoadSettings)(PluginObject* self, void* reader);           /* 6 */
    void (*SaveSettings)(PluginObject* self, void* writer);           /* 7 */
    /* Typed as void* because the controller is reached through its own table, ControllerVtbl,
       which main casts it to. */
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
/* A reader or writer depending on its table; `stored` is what ReadInt answers and where WriteInt
   puts its value, the counters and flags are what main checks afterwards. */
typedef struct {
    const SettingsVtbl* vtbl;
    int stored;
    int readCalls;
    int writeCalls;
    int badKey;
    int badDefault;
} Settings;

struct SettingsVtbl {
    /* Slot 0 is ReadString or WriteString, left null: the module's settings calls must land only
       in slot 1, or the call crashes. */
    void* slot0;
    /* One pointer type for both slot-1 functions; WriteInt's int result goes into a register the
       void-returning C++ caller ignores. */
    int (*Int)(Settings* self, const wchar_t* key, int value); /* ReadInt / WriteInt */
};

/* Counts the call, flags any key other than DeviceType and any default other than 0, and answers
   `stored` whatever the default is. */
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
    /* The value is kept so the test can compare what SaveSettings wrote with what LoadSettings
       read or the page chose. */
    self->stored = value;
    return 0;
}

static const SettingsVtbl readerVtbl = {0, ReadInt};
static const SettingsVtbl writerVtbl = {0, WriteInt};

/* ---- What the host's objects received, one line per call. ---- */

#define LOG_CAPACITY 200
#define LOG_WIDTH 160
/* Fixed capacity: at most 200 calls of up to 159 characters each are kept between two ExpectCalls. */
static char callLog[LOG_CAPACITY][LOG_WIDTH];
static int logLength = 0;

/* Appends one formatted line; once the log is full further calls are dropped, and vsnprintf cuts a
   line longer than LOG_WIDTH - 1 characters. */
static void Log(const char* format, ...)
{
    if (logLength >= LOG_CAPACITY)
        return;
    va_list arguments;
    va_start(arguments, format);
    vsnprintf(callLog[logLength++], LOG_WIDTH, format, arguments);
    va_end(arguments);
}

/* UTF-8 of a wide text, for the log; one of two rotating buffers. */
static const char* Narrow(const wchar_t* text)
{
    static char buffers[2][LOG_WIDTH];
    static int next = 0;
    /* Two buffers in turn let one Log call pass two Narrow results; a third call in the same
       statement would overwrite the first. */
    char* buffer = buffers[next];
    next = 1 - next;
    if (!text)
        return "(null)";
    /* Fails when the UTF-8 form does not fit in LOG_WIDTH bytes, and the placeholder is logged
       instead of a partial text. */
    if (!WideCharToMultiByte(CP_UTF8, 0, text, -1, buffer, LOG_WIDTH, 0, 0))
        strcpy(buffer, "(unconvertible)");
    return buffer;
}

/* Compares the log with the expected calls and starts it afresh. */
static void ExpectCalls(const char* what, const char* const* expected, int count)
{
    int i;
    /* Stops at the first mismatch, reporting its index and both texts; the count check below is
       then skipped, since the lengths tell nothing more. */
    for (i = 0; i < count && i < logLength; ++i) {
        if (strcmp(callLog[i], expected[i]) != 0) {
            CHECK(0, "%s: call %d is \"%s\", expected \"%s\"", what, i, callLog[i], expected[i]);
            break;
        }
    }
    /* Reached when one list ran out; for example three logged calls that match the first three of
       four expected ones leave i at 3, and the message names expected[3] as the missing call. */
    if (i == count || i == logLength)
        CHECK(logLength == count, "%s: %d calls, expected %d (first extra or missing: \"%s\")", what, logLength,
              count, logLength > count ? callLog[count] : expected[logLength]);
    /* Clears the log whatever the outcome, so each phase is compared against its own calls only. */
    logLength = 0;
}

/* ---- Converters and their provider: counted C objects. ---- */

typedef struct ConverterVtbl ConverterVtbl;
typedef struct {
    const ConverterVtbl* vtbl;
    int count;
    int kind;
    int angle;
} Converter;

struct ConverterVtbl {
    void (*AddRef)(Converter* self);                                        /* 0 */
    unsigned char (*Release)(Converter* self);                              /* 1 */
    unsigned char (*Convert)(Converter* self, const wchar_t* text, double* value); /* 2 */
};

static void ConverterAddRef(Converter* self) { ++self->count; }
/* Answers true when the count reaches zero; converters live in a static array, so nothing is freed
   and a later count check can still read them. */
static unsigned char ConverterRelease(Converter* self) { return --self->count == 0; }

/* The whole text must be one number; angles in dotted degrees.minutes.seconds
 * drop every '.' after the first, so "12.30.00" reads as 12.3. */
static unsigned char ConverterConvert(Converter* self, const wchar_t* text, double* value)
{
    wchar_t copy[64];
    wchar_t* end = 0;
    size_t length = wcslen(text);
    /* Logged as angle or linear plus the kind, as in "angle1", which the import's expected calls
       refer to. */
    Log("%s%d.Convert(%s)", self->angle ? "angle" : "linear", self->kind, Narrow(text));
    /* An empty text or one that would not fit the 64-character copy with its terminator is refused
       without touching *value. */
    if (length == 0 || length >= 64)
        return 0;
    wcscpy(copy, text);
    /* For "90.15.00" the first dot stays and the later one is squeezed out, giving "90.1500",
       which wcstod reads as 90.15. */
    if (self->angle) {
        wchar_t* dot = wcschr(copy, L'.');
        if (dot) {
            wchar_t* out = dot + 1;
            const wchar_t* in;
            for (in = dot + 1; *in; ++in)
                if (*in != L'.')
                    *out++ = *in;
            *out = 0;
        }
    }
    double parsed = wcstod(copy, &end);
    /* The whole-text rule: any character wcstod leaves unread, as in "1.5m", makes the conversion
       fail and leaves *value untouched. */
    if (*end != 0)
        return 0;
    *value = parsed;
    return 1;
}

static const ConverterVtbl converterVtbl = {ConverterAddRef, ConverterRelease, ConverterConvert};

#define MAX_CONVERTERS 16
static Converter converters[MAX_CONVERTERS];
static int converterCount = 0;

/* Hands out the next unused array slot with one reference for the caller; after 16 converters it
   answers null. */
static Converter* NewConverter(int kind, int angle)
{
    if (converterCount >= MAX_CONVERTERS)
        return 0;
    Converter* converter = &converters[converterCount++];
    converter->vtbl = &converterVtbl;
    converter->count = 1; /* the caller's reference */
    converter->kind = kind;
    converter->angle = angle;
    return converter;
}

typedef struct ProviderVtbl ProviderVtbl;
typedef struct {
    const ProviderVtbl* vtbl;
    int count;
} Provider;

struct ProviderVtbl {
    void (*AddRef)(Provider* self);                                   /* 0 */
    unsigned char (*Release)(Provider* self);                         /* 1 */
    Converter* (*GetAngleConverter)(Provider* self, int kind);       /* 2 */
    Converter* (*GetLinearConverter)(Provider* self, int kind);      /* 3 */
};

static void ProviderAddRef(Provider* self) { ++self->count; }
static unsigned char ProviderRelease(Provider* self) { return --self->count == 0; }

/* Each request logs its kind and makes a fresh converter, so an import that asks twice gets two
   objects, each to be released. */
static Converter* ProviderGetAngleConverter(Provider* self, int kind)
{
    (void)self;
    Log("provider.GetAngleConverter(%d)", kind);
    return NewConverter(kind, 1);
}

static Converter* ProviderGetLinearConverter(Provider* self, int kind)
{
    (void)self;
    Log("provider.GetLinearConverter(%d)", kind);
    return NewConverter(kind, 0);
}

static const ProviderVtbl providerVtbl = {ProviderAddRef, ProviderRelease, ProviderGetAngleConverter,
                                          ProviderGetLinearConverter};
/* A static provider whose count starts at 0 and counts only the references handed out, so a zero
   count after an import means every one was given back. */
static Provider provider = {&providerVtbl, 0};

/* ---- The import target: 38 slots, `this` first in each. ---- */

typedef struct TargetVtbl TargetVtbl;
typedef struct {
    const TargetVtbl* vtbl;
    const wchar_t* bookPath;
} Target;

/* Paths are logged by role, so the expected calls need no temp folder. */
static const char* PathRole(Target* self, const wchar_t* path)
{
    /* The book's path is logged as "book"; any other path, such as the missing file, is logged in
       full. */
    return wcscmp(path, self->bookPath) == 0 ? "book" : Narrow(path);
}

static Provider* GetConverterProvider(Target* self)
{
    (void)self;
    Log("GetConverterProvider()");
    /* Adds the reference the caller receives; the module must balance it with Release. */
    ++provider.count;
    return &provider;
}
static void BeginFile(Target* self, const wchar_t* path) { Log("BeginFile(%s)", PathRole(self, path)); }
static void SetCurrentLine(Target* self, int line) { (void)self; Log("SetCurrentLine(%d)", line); }
/* Always answers not cancelled; the expected import calls hold no IsCancelled entry, so any call
   to it fails the comparison. */
static unsigned char IsCancelled(Target* self) { (void)self; Log("IsCancelled()"); return 0; }
static unsigned char ReportWarning(Target* self, const wchar_t* text)
{
    (void)self;
    Log("ReportWarning(%s)", Narrow(text));
    /* Answers 1 to every warning. */
    return 1;
}
static void ReportError(Target* self, const wchar_t* text) { (void)self; Log("ReportError(%s)", Narrow(text)); }
/* The float travels in XMM1, as the second argument. */
static void SetProgress(Target* self, float percent) { (void)self; Log("SetProgress(%.8g)", (double)percent); }
/* Answers the default it was given, so an option read changes nothing in the import. */
static int GetOption(Target* self, const wchar_t* name, int value)
{
    (void)self;
    Log("GetOption(%s, %d)", Narrow(name), value);
    return value;
}

/* The three macros generate slots that only log their name and argument; doubles use %.15g, so 1.5
   logs as "1.5" and 100.0 as "100". */
#define TEXT_SLOT(name) \
    static void name(Target* self, const wchar_t* text) { (void)self; Log(#name "(%s)", Narrow(text)); }
#define DOUBLE_SLOT(name) \
    static void name(Target* self, double value) { (void)self; Log(#name "(%.15g)", value); }
#define EMPTY_SLOT(name) \
    static void name(Target* self) { (void)self; Log(#name "()"); }

/* Reserved slots take only `this`; any call into one shows up in the log and breaks the expected
   sequence. */
TEXT_SLOT(DeclareResectionPoint)
DOUBLE_SLOT(SetCoordinateX)
DOUBLE_SLOT(SetCoordinateY)
DOUBLE_SLOT(SetCoordinateZ)
EMPTY_SLOT(MarkStationBP)
EMPTY_SLOT(Reserved13)
EMPTY_SLOT(Reserved14)
EMPTY_SLOT(Reserved15)
TEXT_SLOT(SetPointCode)
TEXT_SLOT(BeginStation)
TEXT_SLOT(SetBacksightPoint)
DOUBLE_SLOT(SetBacksightAngle)
TEXT_SLOT(SetDate)
DOUBLE_SLOT(SetInstrumentHeight)
EMPTY_SLOT(Reserved22)
EMPTY_SLOT(Reserved23)
TEXT_SLOT(BeginTarget)
DOUBLE_SLOT(SetPressure)
DOUBLE_SLOT(SetTemperature)
EMPTY_SLOT(Reserved27)
DOUBLE_SLOT(SetVerticalAngle)
DOUBLE_SLOT(SetHorizontalAngle)
DOUBLE_SLOT(SetTargetHeight)
DOUBLE_SLOT(SetSlopeDistance)
EMPTY_SLOT(Reserved32)
EMPTY_SLOT(Reserved33)
EMPTY_SLOT(Reserved34)
DOUBLE_SLOT(SetHorizontalDistance)
DOUBLE_SLOT(SetHeightDifference)
EMPTY_SLOT(Reserved37)

struct TargetVtbl {
    /* Slot numbers must match the DLL's import-target table exactly; a shifted slot sends a call
       to the wrong function and the logged names reveal it. */
    Provider* (*GetConverterProvider)(Target*);                     /* 0 */
    void (*BeginFile)(Target*, const wchar_t*);                     /* 1 */
    void (*SetCurrentLine)(Target*, int);                           /* 2 */
    unsigned char (*IsCancelled)(Target*);                          /* 3 */
    unsigned char (*ReportWarning)(Target*, const wchar_t*);        /* 4 */
    void (*ReportError)(Target*, const wchar_t*);                   /* 5 */
    void (*SetProgress)(Target*, float);                            /* 6 */
    int (*GetOption)(Target*, const wchar_t*, int);                 /* 7 */
    void (*DeclareResectionPoint)(Target*, const wchar_t*);         /* 8 */
    void (*SetCoordinateX)(Target*, double);                        /* 9 */
    void (*SetCoordinateY)(Target*, double);                        /* 10 */
    void (*SetCoordinateZ)(Target*, double);                        /* 11 */
    void (*MarkStationBP)(Target*);                                 /* 12 */
    void (*Reserved13)(Target*);                                    /* 13 */
    void (*Reserved14)(Target*);                                    /* 14 */
    void (*Reserved15)(Target*);                                    /* 15 */
    void (*SetPointCode)(Target*, const wchar_t*);                  /* 16 */
    void (*BeginStation)(Target*, const wchar_t*);                  /* 17 */
    void (*SetBacksightPoint)(Target*, const wchar_t*);             /* 18 */
    void (*SetBacksightAngle)(Target*, double);                     /* 19 */
    void (*SetDate)(Target*, const wchar_t*);                       /* 20 */
    void (*SetInstrumentHeight)(Target*, double);                   /* 21 */
    void (*Reserved22)(Target*);                                    /* 22 */
    void (*Reserved23)(Target*);                                    /* 23 */
    void (*BeginTarget)(Target*, const wchar_t*);                   /* 24 */
    void (*SetPressure)(Target*, double);                           /* 25 */
    void (*SetTemperature)(Target*, double);                        /* 26 */
    void (*Reserved27)(Target*);                                    /* 27 */
    void (*SetVerticalAngle)(Target*, double);                      /* 28 */
    void (*SetHorizontalAngle)(Target*, double);                    /* 29 */
    void (*SetTargetHeight)(Target*, double);                       /* 30 */
    void (*SetSlopeDistance)(Target*, double);                      /* 31 */
    void (*Reserved32)(Target*);                                    /* 32 */
    void (*Reserved33)(Target*);                                    /* 33 */
    void (*Reserved34)(Target*);                                    /* 34 */
    void (*SetHorizontalDistance)(Target*, double);                 /* 35 */
    void (*SetHeightDifference)(Target*, double);                   /* 36 */
    void (*Reserved37)(Target*);                                    /* 37 */
};

/* Initialised in slot order; each entry has to sit at the index its TargetVtbl member is numbered
   with. */
static const TargetVtbl targetVtbl = {
    GetConverterProvider, BeginFile, SetCurrentLine, IsCancelled, ReportWarning, ReportError, SetProgress,
    GetOption, DeclareResectionPoint, SetCoordinateX, SetCoordinateY, SetCoordinateZ, MarkStationBP,
    Reserved13, Reserved14, Reserved15, SetPointCode, BeginStation, SetBacksightPoint, SetBacksightAngle,
    SetDate, SetInstrumentHeight, Reserved22, Reserved23, BeginTarget, SetPressure, SetTemperature,
    Reserved27, SetVerticalAngle, SetHorizontalAngle, SetTargetHeight, SetSlopeDistance, Reserved32,
    Reserved33, Reserved34, SetHorizontalDistance, SetHeightDifference, Reserved37};

/* ---- The host's file list: IEnumerator<const wchar_t*>. ---- */

typedef struct FileListVtbl FileListVtbl;
typedef struct {
    const FileListVtbl* vtbl;
    const wchar_t* const* paths;
    int count;
    /* Starts at -1 in RunImport, so IsValid answers 0 until Reset moves it to the first path. */
    int position;
} FileList;

struct FileListVtbl {
    unsigned char (*IsValid)(FileList* self);                        /* 0 */
    void (*MoveNext)(FileList* self);                                /* 1 */
    const wchar_t* (*GetCurrent)(FileList* self);                    /* 2 */
    void (*Reset)(FileList* self);                                   /* 3 */
};

static unsigned char FilesIsValid(FileList* self)
{
    /* Valid only for positions 0 to count - 1. */
    unsigned char valid = self->position >= 0 && self->position < self->count;
    Log("files.IsValid() -> %d", valid);
    return valid;
}
static void FilesMoveNext(FileList* self)
{
    Log("files.MoveNext()");
    /* Stops at count, so calls past the end leave the list invalid instead of running further. */
    if (self->position < self->count)
        ++self->position;
}
static const wchar_t* FilesGetCurrent(FileList* self)
{
    Log("files.GetCurrent()");
    /* In the expected import calls GetCurrent follows only an IsValid that answered 1. */
    return self->paths[self->position];
}
static void FilesReset(FileList* self)
{
    Log("files.Reset()");
    self->position = 0;
}

static const FileListVtbl fileListVtbl = {FilesIsValid, FilesMoveNext, FilesGetCurrent, FilesReset};

/* ---- The module's combo items and their enumerator, as the host sees them. ---- */

typedef struct ItemVtbl ItemVtbl;
/* The module's combo item as the host reaches it: count slots first, then value and text. */
typedef struct { const ItemVtbl* vtbl; } Item;
struct ItemVtbl {
    void (*AddRef)(Item* self);                                      /* 0 */
    unsigned char (*Release)(Item* self);                            /* 1 */
    int (*GetValue)(Item* self);                                     /* 2 */
    BSTR (*GetText)(Item* self);                                     /* 3 */
};

typedef struct ItemsVtbl ItemsVtbl;
/* The module's item enumerator, handed to AddComboField and used only during that call. */
typedef struct { const ItemsVtbl* vtbl; } Items;
struct ItemsVtbl {
    unsigned char (*IsValid)(Items* self);                           /* 0 */
    void (*MoveNext)(Items* self);                                   /* 1 */
    Item* (*GetCurrent)(Items* self);                                /* 2 */
    void (*Reset)(Items* self);                                      /* 3 */
};

/* ---- The host's property list: seven slots, bool arguments in one byte. ---- */

typedef struct PropertyListVtbl PropertyListVtbl;
typedef struct {
    const PropertyListVtbl* vtbl;
    /* kept, keepValue and chosen drive the page test: which item to hold on to, and what the list
       answers when the module reads the choice back. */
    Item* kept;    /* the item the host keeps a reference on */
    int keepValue; /* value of the item to keep */
    int chosen;    /* what GetFieldValue answers */
} PropertyList;

struct PropertyListVtbl {
    void (*SetTitle)(PropertyList* self, const wchar_t* title);                                 /* 0 */
    unsigned char (*AddTextField)(PropertyList* self, int id, unsigned char flag, const wchar_t* label,
                                  const wchar_t* value);                                        /* 1 */
    unsigned char (*AddComboField)(PropertyList* self, int id, unsigned char flag, const wchar_t* label,
                                   Items* items, int current);                                  /* 2 */
    unsigned char (*AddCheckField)(PropertyList* self, int id, unsigned char flag, const wchar_t* label,
                                   unsigned char checked);                                      /* 3 */
    unsigned char (*AddNumberField)(PropertyList* self, int id, unsigned char flag, const wchar_t* label,
                                    double value);                                              /* 4 */
    unsigned char (*GetFieldText)(PropertyList* self, int id, BSTR* text);                      /* 5 */
    unsigned char (*GetFieldValue)(PropertyList* self, int id, int* value);                     /* 6 */
};

static void ListSetTitle(PropertyList* self, const wchar_t* title)
{
    (void)self;
    Log("list.SetTitle(%s)", Narrow(title));
}
static unsigned char ListAddTextField(PropertyList* self, int id, unsigned char flag, const wchar_t* label,
                                      const wchar_t* value)
{
    (void)self; (void)flag; (void)label; (void)value;
    Log("list.AddTextField(%d)", id);
    return 1;
}
static unsigned char ListAddComboField(PropertyList* self, int id, unsigned char flag, const wchar_t* label,
                                       Items* items, int current)
{
    /* The editable flag arrives as one byte and is logged as 1 for an editable field. */
    Log("list.AddComboField(%d, %d, %s, %d)", id, flag, Narrow(label), current);
    /* The enumerator comes standing on its first item. */
    for (; items->vtbl->IsValid(items); items->vtbl->MoveNext(items)) {
        Item* item = items->vtbl->GetCurrent(items);
        /* GetText returns a new BSTR, freed right after logging, as the contract asks. */
        BSTR text = item->vtbl->GetText(item);
        int value = item->vtbl->GetValue(item);
        Log("list.item(%d, %s)", value, Narrow(text));
        SysFreeString(text);
        /* Keeps the item whose value matches keepValue with a reference of its own; were two items
           to match, only the later stays in `kept` and the earlier one's reference is never given
           back. */
        if (value == self->keepValue) {
            item->vtbl->AddRef(item);
            self->kept = item;
        }
    }
    return 1;
}
static unsigned char ListAddCheckField(PropertyList* self, int id, unsigned char flag, const wchar_t* label,
                                       unsigned char checked)
{
    (void)self; (void)flag; (void)label; (void)checked;
    Log("list.AddCheckField(%d)", id);
    return 1;
}
static unsigned char ListAddNumberField(PropertyList* self, int id, unsigned char flag, const wchar_t* label,
                                        double value)
{
    (void)self; (void)flag; (void)label; (void)value;
    Log("list.AddNumberField(%d)", id);
    return 1;
}
static unsigned char ListGetFieldText(PropertyList* self, int id, BSTR* text)
{
    (void)self;
    /* Answers false with a null text; the expected page calls contain no GetFieldText. */
    Log("list.GetFieldText(%d)", id);
    *text = 0;
    return 0;
}
static unsigned char ListGetFieldValue(PropertyList* self, int id, int* value)
{
    Log("list.GetFieldValue(%d)", id);
    *value = self->chosen;
    return 1;
}

static const PropertyListVtbl propertyListVtbl = {ListSetTitle, ListAddTextField, ListAddComboField,
                                                  ListAddCheckField, ListAddNumberField, ListGetFieldText,
                                                  ListGetFieldValue};


static void CheckText(BSTR text, const wchar_t* expected, const char* what)
{
    /* A null BSTR fails the check and there is nothing to free. */
    CHECK(text != 0, "%s returned null", what);
    if (!text)
        return;
    /* Compares the BSTR's stored length as well as its characters, so a length prefix that
       disagrees with the text fails. */
    CHECK(SysStringLen(text) == wcslen(expected) && wcscmp(text, expected) == 0,
          "%s returned the wrong text", what);
    SysFreeString(text);
}

/* The user picks Berger on the page: the page offers the device type read
 * from the settings, hands out two items (the host keeps one), and reads
 * the choice back. */
static void DrivePropertyPage(PluginObject* plugin, Controller* controller)
{
    /* No item kept yet, keep the item of value 0, and answer 1 when the module reads the field
       back. */
    PropertyList list = {&propertyListVtbl, 0, 0, 1};
    controller->vtbl->FillPropertyList(controller, &list);
    /* The combo's current value 1 comes from the settings main loaded before this, where ReadInt
       answered 1. */
    static const char* const fill[] = {
        "list.SetTitle(Выбор типа прибора)",
        "list.AddComboField(0, 1, Тип прибора, 1)",
        "list.item(0, Topcon)",
        "list.item(1, Berger)",
    };
    ExpectCalls("FillPropertyList", fill, sizeof fill / sizeof fill[0]);

    CHECK(list.kept != 0, "the host kept no item");
    if (list.kept) {
        Item* kept = list.kept;
        CHECK(kept->vtbl->GetValue(kept) == 0, "the kept item must still answer its value");
        /* The module's Release answers true only when its count reaches zero, so the module must
           have dropped its own references to the items by the end of the fill. */
        CHECK(kept->vtbl->Release(kept) != 0, "the host's reference must be the last one on a kept item");
    }

    /* ApplyPropertyList reads field 0 exactly once from the list of the last fill; the list
       answers chosen, 1. */
    controller->vtbl->ApplyPropertyList(controller);
    static const char* const apply[] = {"list.GetFieldValue(0)"};
    ExpectCalls("ApplyPropertyList", apply, 1);

    /* -1 marks a missing write; the stored 1 shows the applied choice, not just the loaded value,
       reaches the settings. */
    Settings writer = {&writerVtbl, -1, 0, 0, 0, 0};
    plugin->vtbl->SaveSettings(plugin, &writer);
    CHECK(writer.stored == 1, "SaveSettings must write the chosen device type, got %d", writer.stored);
}

/* Writes `text` to a new file and answers 1 on success. */
static int WriteFile_(const wchar_t* path, const char* text)
{
    /* CREATE_ALWAYS replaces a leftover file of the same name from an earlier run. */
    HANDLE file = CreateFileW(path, GENERIC_WRITE, 0, 0, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, 0);
    DWORD written = 0;
    if (file == INVALID_HANDLE_VALUE)
        return 0;
    BOOL ok = WriteFile(file, text, (DWORD)strlen(text), &written, 0);
    CloseHandle(file);
    /* Succeeds only when every byte was written. */
    return ok && written == strlen(text);
}

/* A field book in CR LF lines, then a file that does not exist, imported
 * with the device type Berger: the angles of the SD record change places. */
static void RunImport(PluginObject* plugin)
{
    wchar_t folder[MAX_PATH];
    wchar_t book[MAX_PATH];
    wchar_t missing[MAX_PATH];
    /* GetTempPathW answers the length without its terminator, or 0 on failure; at least 40
       characters must remain for the file names built below. */
    DWORD length = GetTempPathW(MAX_PATH, folder);
    CHECK(length > 0 && length < MAX_PATH - 40, "GetTempPathW failed");
    if (length == 0 || length >= MAX_PATH - 40)
        return;
    /* The process id keeps the names apart when several test runs share one temp folder. */
    swprintf(book, MAX_PATH, L"%lsgts7_abi_%lu.txt", folder, GetCurrentProcessId());
    swprintf(missing, MAX_PATH, L"%lsgts7_abi_%lu_missing.txt", folder, GetCurrentProcessId());
    /* Three CR LF lines: a station with its instrument height, a backsight target with height and
       code, and an SD record of two angles and a distance. */
    CHECK(WriteFile_(book, "STN A1,1.500,\r\nBS B1,1.600,CP\r\nSD 12.3000,90.1500,100.000\r\n"),
          "cannot write the field book");

    const wchar_t* paths[] = {book, missing};
    /* Two paths, the book and one never created, so the second exercises the unopenable-file path. */
    FileList files = {&fileListVtbl, paths, 2, -1};
    Target target = {&targetVtbl, book};
    /* Earlier calls must not enter the comparison. */
    logLength = 0;
    plugin->vtbl->Import(plugin, &files, &target);
    /* The book is removed whether or not the import succeeded. */
    DeleteFileW(book);

    char missingBegin[LOG_WIDTH];
    /* Built at run time because the missing file's path, not being the book, is logged in full. */
    snprintf(missingBegin, sizeof missingBegin, "BeginFile(%s)", Narrow(missing));
    const char* const expected[] = {
        "files.Reset()",
        "files.IsValid() -> 1",
        "files.GetCurrent()",
        "BeginFile(book)",
        "GetConverterProvider()",
        "provider.GetLinearConverter(0)",
        "provider.GetAngleConverter(1)",
        "SetProgress(0)",
        "SetCurrentLine(0)",
        "linear0.Convert(1.500)",
        "SetProgress(33.333332)",
        "SetCurrentLine(1)",
        "linear0.Convert(1.600)",
        "SetProgress(66.666664)",
        "SetCurrentLine(2)",
        "angle1.Convert(12.30.00)",
        "angle1.Convert(90.15.00)",
        "linear0.Convert(100.000)",
        "SetProgress(100)",
        "SetProgress(100)",
        "GetConverterProvider()",
        "provider.GetLinearConverter(0)",
        "provider.GetAngleConverter(1)",
        "SetProgress(0)",
        "SetCurrentLine(0)",
        "BeginStation(A1)",
        "linear0.Convert(1.500)",
        "SetInstrumentHeight(1.5)",
        "SetPointCode()",
        "SetProgress(33.333332)",
        "SetCurrentLine(1)",
        "BeginTarget(B1)",
        "linear0.Convert(1.600)",
        "SetTargetHeight(1.6)",
        "SetPointCode(CP)",
        "SetProgress(66.666664)",
        "SetCurrentLine(2)",
        "angle1.Convert(12.30.00)",
        "SetVerticalAngle(12.3)",
        "angle1.Convert(90.15.00)",
        "SetHorizontalAngle(90.15)",
        "linear0.Convert(100.000)",
        "SetSlopeDistance(100)",
        "SetProgress(100)",
        "SetProgress(100)",
        "files.MoveNext()",
        "files.IsValid() -> 1",
        "files.GetCurrent()",
        missingBegin,
        "ReportError(Не удается открыть файл)",
        "files.MoveNext()",
        "files.IsValid() -> 0",
    };
    ExpectCalls("Import", expected, sizeof expected / sizeof expected[0]);

    /* Two GetConverterProvider calls were made, so the module must have released the provider
       twice. */
    CHECK(provider.count == 0, "provider count %d after the import", provider.count);
    /* Four converters were handed out, two per pass, and each must be back at zero. */
    for (int i = 0; i < converterCount; ++i)
        CHECK(converters[i].count == 0, "%s converter of kind %d: count %d after the import",
              converters[i].angle ? "angle" : "linear", converters[i].kind, converters[i].count);
}

int main(void)
{
    wchar_t path[MAX_PATH];
    DWORD length = GetModuleFileNameW(0, path, MAX_PATH);
    /* Cuts the executable's path back to its folder, so the DLL is loaded from beside the test. */
    while (length > 0 && path[length - 1] != L'\\' && path[length - 1] != L'/')
        --length;
    wcscpy(path + length, L"gts7import.dll");

    HMODULE module = LoadLibraryW(path);
    CHECK(module != 0, "LoadLibraryW failed: %lu", GetLastError());
    if (!module)
        return 1;

    typedef PluginObject* (*CreatePluginFunction)(void);
    /* The plain name must be exported undecorated; the cast through void* turns the FARPROC into
       the function pointer type. */
    CreatePluginFunction create = (CreatePluginFunction)(void*)GetProcAddress(module, "CreatePlugin");
    CHECK(create != 0, "CreatePlugin is not exported under its plain name");
    if (!create)
        return 1;

    /* The created object comes with one reference, given back by the last Release at the end of
       main. */
    PluginObject* plugin = create();
    CHECK(plugin != 0, "CreatePlugin returned null");
    if (!plugin)
        return 1;

    /* Slot 4 as Microsoft's compiler calls it: this first, result second. */
    GUID id;
    /* Filled with a pattern first, so any byte GetId leaves unwritten differs from the expected
       id. */
    memset(&id, 0xCC, sizeof id);
    /* Called as Microsoft's compiler would, checking both the returned pointer and the 16 bytes
       written into the buffer. */
    GUID* answered = plugin->vtbl->GetId(plugin, &id);
    static const unsigned char expectedId[16] = {0x77, 0x95, 0x5D, 0x28, 0x1E, 0x8A, 0xDB, 0x46,
                                                 0x97, 0x1D, 0x55, 0x98, 0xBC, 0x65, 0xF7, 0x5B};
    CHECK(answered == &id, "GetId must return the result pointer it was given");
    CHECK(memcmp(&id, expectedId, 16) == 0, "GetId filled the wrong bytes");

    CheckText(plugin->vtbl->GetName(plugin), L"Topcon GTS-7", "GetName");
    CheckText(plugin->vtbl->GetFormatName(plugin), L"Topcon GTS-7", "GetFormatName");
    CheckText(plugin->vtbl->GetFileFilter(plugin), L"*.txt", "GetFileFilter");
    /* 2 is PluginKindGroundBasedImport in the SDK's enum. */
    CHECK(plugin->vtbl->GetKind(plugin) == 2, "GetKind");

    /* Each accepted kind must answer the object itself with a reference added; its Release answers
       false because the reference from CreatePlugin still stands. */
    for (int kind = 0; kind <= 2; ++kind) {
        PluginObject* cast = plugin->vtbl->Cast(plugin, kind);
        CHECK(cast == plugin, "Cast(%d) must return the object itself", kind);
        if (cast)
            CHECK(cast->vtbl->Release(cast) == 0, "Release after Cast(%d) must answer false", kind);
    }
    /* Kinds outside 0 to 2 answer null, and there is no reference to give back. */
    CHECK(plugin->vtbl->Cast(plugin, 3) == 0, "Cast(3) must answer null");
    CHECK(plugin->vtbl->Cast(plugin, -1) == 0, "Cast(-1) must answer null");

    /* The reader answers 1 for the device type; the writer starts at -1 so a missing write shows. */
    Settings reader = {&readerVtbl, 1, 0, 0, 0, 0};
    Settings writer = {&writerVtbl, -1, 0, 0, 0, 0};
    plugin->vtbl->LoadSettings(plugin, &reader);
    plugin->vtbl->SaveSettings(plugin, &writer);
    CHECK(reader.readCalls == 1 && writer.writeCalls == 1, "one ReadInt and one WriteInt expected");
    CHECK(!reader.badKey && !writer.badKey, "settings key must be DeviceType");
    CHECK(!reader.badDefault, "ReadInt default must be 0");
    /* A round trip: the value read with LoadSettings must come back unchanged through
       SaveSettings. */
    CHECK(writer.stored == 1, "SaveSettings must write what LoadSettings read, got %d", writer.stored);

    Controller* controller = (Controller*)plugin->vtbl->GetPropertyController(plugin);
    /* The controller must be a pointer other than the plug-in's, reached through its own table. */
    CHECK(controller != 0 && (void*)controller != (void*)plugin,
          "the controller is the object's second interface");
    if (controller) {
        CHECK(controller->vtbl->CanApply(controller) != 0, "CanApply must answer true");
        CHECK(controller->vtbl->CanChangeValue(controller, 0, 1) != 0, "CanChangeValue must answer true");
        /* Dismiss comes first to show that a dismissed page can still be filled and applied
           afterwards. */
        controller->vtbl->Dismiss(controller);
        DrivePropertyPage(plugin, controller);
    }

    /* The import runs with the device type the page applied. */
    RunImport(plugin);

    /* With two references the first Release must not destroy; the second gives back CreatePlugin's
       reference and must answer true. */
    plugin->vtbl->AddRef(plugin);
    CHECK(plugin->vtbl->Release(plugin) == 0, "Release with two references must answer false");
    CHECK(plugin->vtbl->Release(plugin) != 0, "the last Release must answer true");

    /* Unloaded only after the object's last Release, so no code of the DLL is still needed. */
    FreeLibrary(module);
    if (failures == 0)
        printf("abi_c_host: all checks passed\n");
    /* A nonzero exit code signals at least one failed check. */
    return failures == 0 ? 0 : 1;
}
