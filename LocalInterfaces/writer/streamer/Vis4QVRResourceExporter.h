#pragma once

#include "format/RecordStore.h"

// The streamer-based writer keeps no records beyond those that both roads keep.
class Vis4QVRResourceExporter final : public RecordStore {};
