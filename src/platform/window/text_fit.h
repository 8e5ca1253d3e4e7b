#pragma once
// How a text fits the rectangle it is drawn in (measured with the UI's font).
namespace hunt {

/// How a text fits its rectangle: the size it is drawn at and whether it still overflows there.
struct TextFit {
    float size = 0;       ///< px
    float width = 0;      ///< px of the widest line at that size
    float height = 0;     ///< px of all lines at that size
    bool overflows = false;
};

}  // namespace hunt
