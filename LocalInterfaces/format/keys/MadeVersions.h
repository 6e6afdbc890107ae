#pragma once

#include <memory>
#include <utility>

#include "format/VEK4QVRVersion.h"

namespace Vis4QVRKeys {

// The versions that documents are made in: 2.3, 3.0, 3.1 and 3.2. A family with one class for each makes
// its objects here, so that the list stands in one place. Empty for any other version: the caller says so.
template <class Base, class Of2_3, class Of3_0, class Of3_1, class Of3_2, class... Args>
std::shared_ptr<Base> MakeForVersion(VEK4QVRStructs::Version version, Args&&... args) {
    using VEK4QVRStructs::Version;
    if (version == Version(2, 3)) return std::make_shared<Of2_3>(std::forward<Args>(args)...);
    if (version == Version(3, 0)) return std::make_shared<Of3_0>(std::forward<Args>(args)...);
    if (version == Version(3, 1)) return std::make_shared<Of3_1>(std::forward<Args>(args)...);
    if (version == Version(3, 2)) return std::make_shared<Of3_2>(std::forward<Args>(args)...);
    return nullptr;
}

}  // namespace Vis4QVRKeys
