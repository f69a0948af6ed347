/*
 * Drives one plug-in object through the host's sequence: Open casts it to the ground-based import
 * interface and reads its identity, LoadSettings hands it the store's section, Choose and ShowPage
 * fill its property page, Import runs it over the books, and Close gives back the references.
 * Every call into the plug-in sits inside a CallLog::Scope, so the trace shows each call and,
 * where set, its result. Open must succeed before the other calls, which use `plugin` and `info`.
 * Choose and ShowPage check `controller` for null; LoadSettings and Import do not check `plugin`.
 */
#include "host/session/Session.h"

#include "host/text/ControlEscapes.h"
#include "host/text/WideText.h"

#include "hostkit/Bstr.h"
#include "hostkit/FileList.h"
#include "hostkit/ImportTarget.h"
#include "hostkit/Settings.h"

#include <cstdio>

namespace Host {

using HostKit::Flag;
using HostKit::TakeSystemString;

// Prints the braced, upper-case hex form of the GUID into a narrow buffer, then widens it from
// UTF-8. The 38 characters and the terminator fit in the 64 bytes.
std::wstring FormatGuid(const GUID& id)
{
    char text[64];
    std::snprintf(text, sizeof text, "{%08lX-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                  static_cast<unsigned long>(id.Data1), id.Data2, id.Data3, id.Data4[0], id.Data4[1], id.Data4[2],
                  id.Data4[3], id.Data4[4], id.Data4[5], id.Data4[6], id.Data4[7]);
    return FromUtf8(text);
}

// Number converters are switched on for every session before any import builds its target from
// `options`.
Session::Session(Plugin::IPlugin* created, HostKit::CallLog& trace) : trace(trace), created(created), list(trace)
{
    options.numberConverters = true;
}

Session::~Session()
{
    // Close zeroes each pointer it releases, so calling it here after an explicit Close releases
    // nothing twice.
    Close();
}

bool Session::Open(std::string* error)
{
    {
        HostKit::CallLog::Scope call(trace, "plugin.Cast(" + std::to_string(Plugin::PluginKindGroundBasedImport) + ")");
        // Cast may answer `created` itself or another address, and the trace records which. Both
        // pointers are released separately in Close.
        Plugin::IPlugin* cast = created->Cast(Plugin::PluginKindGroundBasedImport);
        call.Result(cast ? (cast == created ? "plugin" : "plugin (another address)") : "null");
        // Cast answers the most derived interface for this kind.
        plugin = static_cast<Plugin::IGroundBasedMIP*>(cast);
    }
    if (!plugin) {
        *error = "the plug-in is not a ground-based import plug-in (Cast(2) answered null)";
        return false;
    }
    {
        HostKit::CallLog::Scope call(trace, "plugin.GetKind()");
        info.kind = plugin->GetKind();
        call.Result(std::to_string(info.kind));
    }
    {
        HostKit::CallLog::Scope call(trace, "plugin.GetName()");
        info.name = TakeSystemString(plugin->GetName());
        call.Result(Quote(info.name));
    }
    {
        HostKit::CallLog::Scope call(trace, "plugin.GetId()");
        GUID id = GUID();
#if defined(_MSC_VER)
        // The two branches use two signatures of GetId: a GUID returned by value under MSVC, and
        // filled through a pointer elsewhere.
        id = plugin->GetId();
#else
        plugin->GetId(&id);
#endif
        // This text names the plug-in's section in LoadSettings and Choose, so it must match the
        // section headers the store reads.
        info.id = FormatGuid(id);
        call.Result(ToUtf8(info.id));
    }
    {
        HostKit::CallLog::Scope call(trace, "plugin.GetFormatName()");
        info.formatName = TakeSystemString(plugin->GetFormatName());
        call.Result(Quote(info.formatName));
    }
    {
        HostKit::CallLog::Scope call(trace, "plugin.GetFileFilter()");
        info.filter = TakeSystemString(plugin->GetFileFilter());
        call.Result(Quote(info.filter));
    }
    {
        HostKit::CallLog::Scope call(trace, "plugin.GetPropertyController()");
        // A null controller is kept as it is. Choose then fails with a reason, and ShowPage
        // returns an empty snapshot.
        controller = plugin->GetPropertyController();
        call.Result(controller ? "controller" : "null");
    }
    return true;
}

Session::SettingsSource Session::LoadSettings(const SettingsStore& store)
{
    // SectionValues returns a copy, so reading a plug-in without a section adds none to the store.
    HostKit::SettingValues values = store.SectionValues(info.id);
    HostKit::Settings reader(trace, values);
    {
        HostKit::CallLog::Scope call(trace, "plugin.LoadSettings(settings)");
        plugin->LoadSettings(&reader);
    }
    changedSettings = reader.DifferingReads();
    // Unreadable outranks File, so one unreadable value reports Unreadable even when other values
    // were found.
    if (reader.FoundUnreadable())
        return SettingsSource::Unreadable;
    return reader.FoundValue() ? SettingsSource::File : SettingsSource::Default;
}

void Session::FillPage()
{
    // Emptied before each fill, so fields from an earlier fill do not stay in the list.
    list.Clear();
    HostKit::CallLog::Scope call(trace, "controller.FillPropertyList(list)");
    controller->FillPropertyList(&list);
}

bool Session::Choose(const std::wstring& text, SettingsStore& store, std::string* error)
{
    if (!controller) {
        *error = "the plug-in has no property page";
        return false;
    }
    FillPage();
    // The choice is set in the list and checked before anything is applied. A failed pick
    // dismisses the page, so neither ApplyPropertyList nor SaveSettings runs.
    if (!Pick(text, error)) {
        // As a dialog closed with Cancel: the plug-in keeps what it had.
        HostKit::CallLog::Scope call(trace, "controller.Dismiss()");
        controller->Dismiss();
        return false;
    }
    {
        HostKit::CallLog::Scope call(trace, "controller.ApplyPropertyList()");
        controller->ApplyPropertyList();
    }
    // Section creates the plug-in's section when it is missing, so SaveSettings writes straight
    // into the store.
    HostKit::Settings writer(trace, store.Section(info.id));
    HostKit::CallLog::Scope call(trace, "plugin.SaveSettings(settings)");
    plugin->SaveSettings(&writer);
    return true;
}

bool Session::Pick(const std::wstring& text, std::string* error)
{
    int value = 0;
    PropertyField* field = list.FindChoice(text, &value);
    if (!field) {
        std::string offered;
        for (const std::wstring& choice : list.OfferedChoices())
            offered += (offered.empty() ? "" : ", ") + Printable(choice);
        *error = "the plug-in's property page offers no choice '" + Printable(text) + "'"
            + (offered.empty() ? std::string(" (it offers no choices at all)") : " (it offers " + offered + ")");
        return false;
    }
    {
        HostKit::CallLog::Scope call(trace, "controller.CanChangeValue(" + std::to_string(field->id) + ", "
                                         + std::to_string(value) + ")");
        const bool allowed = controller->CanChangeValue(field->id, value);
        call.Result(Flag(allowed));
        if (!allowed) {
            *error = "the plug-in refuses '" + Printable(text) + "' for " + Printable(field->label);
            return false;
        }
    }
    // The value enters the list only after CanChangeValue allows it, and CanApply is asked with
    // the value in place.
    field->value = value;
    HostKit::CallLog::Scope call(trace, "controller.CanApply()");
    const bool allowed = controller->CanApply();
    call.Result(Flag(allowed));
    if (!allowed)
        *error = "the plug-in refuses to apply its property page";
    return allowed;
}

PageSnapshot Session::ShowPage()
{
    PageSnapshot page;
    if (!controller)
        return page;
    FillPage();
    page.title = list.Title();
    page.fields = list.Fields();
    // Each choice's `item` is zeroed in the copy, so the snapshot keeps none of the list's item
    // values.
    for (PropertyField& field : page.fields)
        for (ComboChoice& choice : field.choices)
            choice.item = 0;
    HostKit::CallLog::Scope call(trace, "controller.Dismiss()");
    // Dismissed, not applied, so showing the page changes nothing the plug-in holds.
    controller->Dismiss();
    return page;
}

bool Session::Import(FieldBook& book, DeliveryAudit& audit, ImportObserver& observer, const ImportSetup& setup,
                     std::string* error)
{
    std::vector<std::wstring> paths;
    // The file list hands the paths over in the order of `setup.names`.
    for (const BookName& name : setup.names)
        paths.push_back(name.path);
    bool completed = true;
    {
        // The recorder, target and file list live in this block, so they are destroyed before the
        // registry is asked what is still held.
        ImportRecorder recorder(book, audit, trace, observer, setup);
        HostKit::ConverterProvider* provider = registry.Make<HostKit::ConverterProvider>(kinds, &recorder);
        // The host's own reference, for the length of the import.
        provider->Hold();
        HostKit::ImportTarget target(recorder, provider, options);
        HostKit::FileList files(trace, paths);
        {
            HostKit::CallLog::Scope call(trace, "plugin.Import(files, target)");
            try {
                plugin->Import(&files, &target);
            } catch (...) {
                // A module built with another compiler cannot throw at us
                // in a way we could catch; one built like us might.
                completed = false;
                *error = "the plug-in let an exception escape from Import";
            }
        }
        // Finish closes the last file the plug-in began. StopWatching stops the provider from
        // reporting to the recorder before the recorder is destroyed, and Drop returns the
        // reference taken by Hold.
        recorder.Finish();
        provider->StopWatching();
        provider->Drop();
    }
    // Whatever is still held, the plug-in holds.
    leaks = registry.Describe();
    return completed;
}

void Session::Close()
{
    list.Clear();
    if (plugin) {
        HostKit::CallLog::Scope call(trace, "plugin.Release()");
        // `plugin` came from Cast and `created` from the constructor, so each is released, even
        // when both are the same address. `controller` is only cleared.
        call.Result(Flag(plugin->Release()));
        plugin = 0;
        controller = 0;
    }
    if (created) {
        HostKit::CallLog::Scope call(trace, "plugin.Release()");
        call.Result(Flag(created->Release()));
        created = 0;
    }
}

} // namespace Host
