#include "host/FieldBook.h"

#include <algorithm>

namespace Host {

std::size_t FileRecord::TargetCount() const
{
    std::size_t count = 0;
    for (const Station& station : stations)
        count += station.targets.size();
    return count;
}

std::size_t FieldBook::MessageCount() const
{
    std::size_t count = 0;
    for (const FileRecord& file : files)
        count += file.messages.size();
    return count;
}

void FieldBookBuilder::BeginFile(const std::wstring& path)
{
    book.files.emplace_back();
    book.files.back().path = path;
    currentLine = -1;
    targetOpen = false;
    lastPoint = Point::None;
    lastCoded = Point::None;
}

FileRecord& FieldBookBuilder::CurrentFile()
{
    // A plug-in that delivers data before naming a file still has it kept.
    if (book.files.empty())
        BeginFile(std::wstring());
    return book.files.back();
}

void FieldBookBuilder::ReportError(const std::wstring& text)
{
    CurrentFile().messages.push_back(Message{currentLine, text});
}

void FieldBookBuilder::DeclareResectionPoint(const std::wstring& name)
{
    std::vector<std::wstring>& points = CurrentFile().resectionPoints;
    if (std::find(points.begin(), points.end(), name) == points.end())
        points.push_back(name);
}

void FieldBookBuilder::BeginStation(const std::wstring& name)
{
    CurrentFile().stations.emplace_back();
    CurrentFile().stations.back().name = name;
    targetOpen = false;
    lastPoint = Point::Station;
    lastCoded = Point::Station;
}

Station& FieldBookBuilder::CurrentStation()
{
    FileRecord& file = CurrentFile();
    if (file.stations.empty()) {
        file.stations.emplace_back();
        targetOpen = false;
    }
    return file.stations.back();
}

void FieldBookBuilder::BeginTarget(const std::wstring& name)
{
    Station& station = CurrentStation();
    station.targets.emplace_back();
    station.targets.back().name = name;
    targetOpen = true;
    lastPoint = Point::Target;
    lastCoded = Point::Target;
}

Target& FieldBookBuilder::CurrentTarget()
{
    Station& station = CurrentStation();
    if (!targetOpen) {
        station.targets.emplace_back();
        targetOpen = true;
    }
    return station.targets.back();
}

void FieldBookBuilder::SetPointCode(const std::wstring& code)
{
    if (lastCoded == Point::Target)
        CurrentTarget().code = code;
    else
        CurrentStation().code = code;
}

void FieldBookBuilder::SetBacksightPoint(const std::wstring& name)
{
    CurrentStation().backsights.emplace_back();
    CurrentStation().backsights.back().point = name;
    lastPoint = Point::Backsight;
}

void FieldBookBuilder::SetBacksightAngle(double value)
{
    std::vector<Backsight>& backsights = CurrentStation().backsights;
    if (backsights.empty() || backsights.back().angle)
        backsights.emplace_back();
    backsights.back().angle = value;
}

std::vector<Coordinates>& FieldBookBuilder::CurrentCoordinates()
{
    if (lastPoint == Point::Target)
        return CurrentTarget().coordinates;
    if (lastPoint == Point::Backsight && !CurrentStation().backsights.empty())
        return CurrentStation().backsights.back().coordinates;
    return CurrentStation().coordinates;
}

void FieldBookBuilder::SetObservation(std::optional<double> Observation::*slot, double value)
{
    Fill(CurrentTarget().observations, slot, value);
}

Conditions& FieldBookBuilder::CurrentConditions()
{
    FileRecord& file = CurrentFile();
    return file.stations.empty() ? file.conditions : file.stations.back().conditions;
}

} // namespace Host
