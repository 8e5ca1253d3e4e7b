/*
 * Holds one framebuffer with a colour and a depth-stencil renderbuffer, created on the first bind
 * and given new storage when the size changes. A frame calls bind, draws, then present, which
 * stretches the colour over framebuffer 0 and leaves that bound. copyDepth can follow, because a
 * blit only reads the target. The GL context must be current for all of this.
 */
#include "platform/window/render_target.h"

namespace hunt {

RenderTarget::~RenderTarget() {
    if (!m_fbo) return;  // never made (or no context)
    glDeleteRenderbuffers(1, &m_color);
    glDeleteRenderbuffers(1, &m_depth);
    glDeleteFramebuffers(1, &m_fbo);
}

bool RenderTarget::bind(int width, int height) {
    if (!m_fbo) {
        glGenFramebuffers(1, &m_fbo);
        glGenRenderbuffers(1, &m_color);
        glGenRenderbuffers(1, &m_depth);
    }
    // Storage is remade only for a new size, so binding the same size every frame allocates
    // nothing. A size that came out incomplete keeps returning false until another is asked for.
    if (width != m_width || height != m_height) {
        m_width = width;
        m_height = height;
        glBindRenderbuffer(GL_RENDERBUFFER, m_color);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        // The window's own depth format, so the depth can be copied across.
        glBindRenderbuffer(GL_RENDERBUFFER, m_depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        glBindFramebuffer(GL_FRAMEBUFFER, m_fbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_color);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, m_depth);
        m_complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    if (!m_complete) return false;
    glBindFramebuffer(GL_FRAMEBUFFER, m_fbo);
    return true;
}

void RenderTarget::present(int width, int height) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // The scissor test clips blits too, so a rectangle left enabled would cut the picture.
    glDisable(GL_SCISSOR_TEST);
    glBlitFramebuffer(0, 0, m_width, m_height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void RenderTarget::copyDepth(int width, int height) {
    if (!m_complete) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glDisable(GL_SCISSOR_TEST);
    // GL accepts only GL_NEAREST when a blit includes depth.
    glBlitFramebuffer(0, 0, m_width, m_height, 0, 0, width, height, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace hunt
