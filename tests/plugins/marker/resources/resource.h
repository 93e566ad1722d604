// The marker module's resource numbers.
#pragma once

#define IDS_MARKER_VERSION 1
