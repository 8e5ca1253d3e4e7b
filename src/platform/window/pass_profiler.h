#pragma once
// What each pass of a frame costs, when asked for: the time until the GL has finished it, and the
// vertices and fragments the GL shaded for it (pipeline statistics queries, where the driver has
// them). The counts do not change with the machine's load, so they show whether a change saved
// work even when the milliseconds swing. Off by default: it waits on the GL at the end of every
// pass, so the passes no longer overlap with the CPU's work.
#include <array>
#include <chrono>
#include <cstdint>
#include <vector>

#include <epoxy/gl.h>

namespace hunt {

enum class RenderPass { Shadows, Meshes, Terrain, Plants, Sky, Blended, Effects, Present, Ui, Count };
inline constexpr int kRenderPasses = static_cast<int>(RenderPass::Count);

/// "shadows", "meshes", ... for printing.
const char* renderPassName(RenderPass pass);

struct PassCost {
    double ms = 0;             ///< from its start until the GL finished it, summed over the pass's spans in the frame
    uint64_t vertices = 0;     ///< vertex shader runs
    uint64_t fragments = 0;    ///< fragment shader runs
    int spans = 0;             ///< times the pass began (once per camera, say)
};

class PassProfiler {
public:
    PassProfiler() = default;
    ~PassProfiler();
    PassProfiler(const PassProfiler&) = delete;
    PassProfiler& operator=(const PassProfiler&) = delete;

    /// Needs the GL context current when turning on. Shader counts stay 0 without the driver's support.
    void setEnabled(bool on);
    bool enabled() const { return m_enabled; }
    bool countsShaders() const { return m_queries; }

    /// Starts a new frame's figures (the last frame's stay readable until then).
    void beginFrame();
    /// Spans of one pass; they do not nest.
    void begin(RenderPass pass);
    void end();
    /// Reads the counts back (waits for the GL to finish the frame's work).
    void endFrame();

    const std::array<PassCost, kRenderPasses>& costs() const { return m_done; }

private:
    struct Span {
        RenderPass pass;
        GLuint vertexQuery, fragmentQuery;
    };
    GLuint query(size_t index, int kind);

    bool m_enabled = false;
    bool m_queries = false;
    bool m_open = false;
    RenderPass m_current = RenderPass::Meshes;
    std::chrono::steady_clock::time_point m_start{};
    std::vector<Span> m_spans;
    std::vector<GLuint> m_pool;  // two queries a span, kept between frames
    std::array<PassCost, kRenderPasses> m_costs{};
    std::array<PassCost, kRenderPasses> m_done{};
};

/// Begins a pass where it is made and ends it where it goes out of scope; nothing when the profiler is off.
class PassScope {
public:
    PassScope(PassProfiler& p, RenderPass pass) : m_p(p.enabled() ? &p : nullptr) {
        if (m_p) m_p->begin(pass);
    }
    ~PassScope() {
        if (m_p) m_p->end();
    }
    PassScope(const PassScope&) = delete;
    PassScope& operator=(const PassScope&) = delete;

private:
    PassProfiler* m_p;
};

}  // namespace hunt
