#pragma once
// Shared content assets (materials, clips, sprites): loaded once per engine by
// path and owned by its resource cache; fields hold plain pointers to them,
// which stay valid for the engine's life.
#include <string>

#include "platform/object/value_type.h"

namespace hunt {

class Asset {
public:
    virtual ~Asset() = default;
    std::string path;  ///< content path without extension, e.g. "materials/sky_day"
    std::string name;  ///< last path element
};

template <class A> struct AssetTraits;  // static constexpr AssetType kType

template <class A>
struct ValueTypeOf<A*, std::enable_if_t<std::is_base_of_v<Asset, A>>> {
    static const ValueType& get() {
        static const ValueType t = [] {
            ValueType v = detail::simple<A*>(ValueKind::Asset, "asset");
            v.assetType = AssetTraits<A>::kType;
            return v;
        }();
        return t;
    }
};

}  // namespace hunt
