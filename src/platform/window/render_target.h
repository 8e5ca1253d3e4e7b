#pragma once
// An offscreen colour and depth target the 3D view can be drawn into at a fraction of the
// window's size, then stretched onto the window (colour filtered). The depth stays in the target
// (the flares' occlusion test reads it there) and is copied to the window only for what needs it
// there (gizmos): a copy costs a full window of fragments on a software renderer.
#include <epoxy/gl.h>

namespace hunt {

class RenderTarget {
public:
    RenderTarget() = default;
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    /// Draws go to the target from now on, (re)made at `width` × `height` px. False (and the window
    /// stays bound) when the driver cannot make it.
    bool bind(int width, int height);
    /// Stretches the target over the window's `width` × `height` px and binds the window again.
    void present(int width, int height);
    /// Stretches the target's depth over the window's (nearest), for lines drawn over the view.
    void copyDepth(int width, int height);
    /// The framebuffer holding the view's depth, 0 before the first bind.
    GLuint framebuffer() const { return m_fbo; }
    int width() const { return m_width; }
    int height() const { return m_height; }

private:
    GLuint m_fbo = 0, m_color = 0, m_depth = 0;
    int m_width = 0, m_height = 0;
    bool m_complete = false;
};

}  // namespace hunt
