/*
 * Recognises the type by its whole name, upper and lower case distinct.
 */
#include "host/bspline/BSplineType.h"

#include <cstring>

namespace host {

bool isBSplineType(const ObjectTypeDescriptor& type) {
    return std::strncmp(type.typeName, "BSpline", sizeof type.typeName) == 0;
}

}  // namespace host
