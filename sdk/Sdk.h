// Everything of the binary contract in one include.
#pragma once

#include "Converters.h"
#include "Enumerator.h"
#include "Export.h"
#include "ImportTarget.h"
#include "Platform.h"
#include "Plugin.h"
#include "PropertyList.h"
#include "RefCounted.h"
#include "RefPtr.h"
#include "Settings.h"
