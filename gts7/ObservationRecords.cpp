// Records about one target point: BS, FS, SS and the observations HV, SD
// and HD that follow them.
#include "gts7/Parser.h"

#include "gts7/DeviceType.h"
#include "gts7/ScopeGuard.h"

#include <boost/bind/bind.hpp>

// SS 100,1.600,OAK   (BS and FS are the same record)
// Target point name, target height, point code. A target without a name is
// no target: the line is dropped with its height and code.
void CParser::ParseTarget(const Fields& fields)
{
    if (fields.empty() || fields[0].empty())
        return;
    target->BeginTarget(fields[0].c_str());
    if (fields.size() < 2)
        return;
    double value = 0.0;
    if (ConvertLength(fields[1], value))
        target->SetTargetHeight(value);
    if (fields.size() < 3)
        return;
    target->SetPointCode(fields[2].c_str());
}

// HV 45.00000,87.46350
// Horizontal and vertical angle, in this order for every instrument.
void CParser::ParseAngles(const Fields& fields)
{
    if (fields.empty())
        return;
    double value = 0.0;
    if (ConvertAngle(fields[0], value))
        target->SetHorizontalAngle(value);
    if (fields.size() < 2)
        return;
    if (ConvertAngle(fields[1], value))
        target->SetVerticalAngle(value);
}

// SD 12.3000,90.1500,100.000
// Two angles and the slope distance. Right after a RES_OBS line the values
// belong to that resection observation and are held back with it, as the
// instrument wrote them; otherwise they go to the target, with the angles
// exchanged for Berger instruments.
void CParser::ParseSlopeObservation(const Fields& fields)
{
    // Only the first SD line after a RES_OBS line fills it, whatever way
    // this one ends (a host converter may throw).
    const CScopeGuard forget(boost::bind(&CParser::ForgetCurrentResection, this));
    const bool berger = deviceType == DeviceTypeBerger;
    const TargetSetter firstAngle =
        berger ? &Plugin::IImportTarget::SetVerticalAngle : &Plugin::IImportTarget::SetHorizontalAngle;
    const TargetSetter secondAngle =
        berger ? &Plugin::IImportTarget::SetHorizontalAngle : &Plugin::IImportTarget::SetVerticalAngle;

    if (fields.empty())
        return;
    double value = 0.0;
    if (ConvertAngle(fields[0], value))
        DeliverSlopeValue(&ResectionObservation::horizontalAngle, firstAngle, value);
    if (fields.size() < 2)
        return;
    if (ConvertAngle(fields[1], value))
        DeliverSlopeValue(&ResectionObservation::verticalAngle, secondAngle, value);
    if (fields.size() < 3)
        return;
    if (ConvertLength(fields[2], value))
        DeliverSlopeValue(&ResectionObservation::slopeDistance, &Plugin::IImportTarget::SetSlopeDistance,
                          value);
}

void CParser::DeliverSlopeValue(ObservationValue field, TargetSetter setter, double value)
{
    if (currentResection)
        currentResection->*field = value;
    else
        (target->*setter)(value);
}

// HD 180.00000,50.00000,-1.25000
// Horizontal angle, horizontal distance and height difference.
void CParser::ParseHorizontalObservation(const Fields& fields)
{
    if (fields.empty())
        return;
    double value = 0.0;
    if (ConvertAngle(fields[0], value))
        target->SetHorizontalAngle(value);
    if (fields.size() < 2)
        return;
    if (ConvertLength(fields[1], value))
        target->SetHorizontalDistance(value);
    if (fields.size() < 3)
        return;
    if (ConvertLength(fields[2], value))
        target->SetHeightDifference(value);
}
