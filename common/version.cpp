/*
 * Defines the one version string from the TARNIK_VERSION macro.
 */
#include "version.h"

namespace tarnik_common {

const char* const VERSION = TARNIK_VERSION;

} // namespace tarnik_common
