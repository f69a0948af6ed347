// The instrument a field book comes from: the plug-in's one setting, which
// the page offers and each pass hands to the parser. It stays a plain int
// that keeps whatever value the settings or the page gave it; the reader
// treats every value other than DeviceTypeBerger as Topcon.
#pragma once

const int DeviceTypeTopcon = 0;
// Berger instruments write the two angles of an SD record the other way
// round.
const int DeviceTypeBerger = 1;
