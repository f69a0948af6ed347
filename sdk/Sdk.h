// Everything of the binary contract in one include.
#pragma once

#include "sdk/Converters.h"
#include "sdk/Enumerator.h"
#include "sdk/Export.h"
#include "sdk/ImportTarget.h"
#include "sdk/Platform.h"
#include "sdk/Plugin.h"
#include "sdk/PropertyList.h"
#include "sdk/RefCounted.h"
#include "sdk/RefPtr.h"
#include "sdk/Settings.h"
