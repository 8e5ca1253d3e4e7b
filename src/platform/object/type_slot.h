#pragma once
// Where each registered C++ type finds its reflection table.
namespace hunt {

struct TypeInfo;

template <class T> const TypeInfo*& typeInfoSlot() {
    static const TypeInfo* info = nullptr;
    return info;
}
/// The registered table of T, or nullptr before registerType<T>.
template <class T> const TypeInfo* typeInfoOf() { return typeInfoSlot<T>(); }

}  // namespace hunt
