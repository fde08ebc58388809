// Export.hpp - the mark of a Support function that the Core Foundation
// stand-in implements and exports (it hides everything else).
#pragma once

#define CDM_SUPPORT_EXPORT __attribute__((visibility("default")))
