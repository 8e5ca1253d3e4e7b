/*
 * Times each pass between two full GL syncs and, where the driver can, counts its shader runs with
 * queries. A frame runs beginFrame, then pairs of begin and end, then endFrame. Until endFrame
 * copies them to m_done, the figures pile up in m_costs, while m_spans remembers which queries
 * belong to which pass.
 */
#include "platform/window/pass_profiler.h"

namespace hunt {

const char* renderPassName(RenderPass pass) {
    static const char* const kNames[kRenderPasses] = {"shadows", "meshes", "terrain", "plants", "sky",
                                                      "blended", "effects", "present", "ui"};
    const int i = static_cast<int>(pass);
    return i >= 0 && i < kRenderPasses ? kNames[i] : "?";
}

PassProfiler::~PassProfiler() {
    if (!m_pool.empty()) glDeleteQueries(static_cast<GLsizei>(m_pool.size()), m_pool.data());
}

void PassProfiler::setEnabled(bool on) {
    m_enabled = on;
    if (on) m_queries = epoxy_has_gl_extension("GL_ARB_pipeline_statistics_query");
    if (on) m_spans.reserve(64);
}

GLuint PassProfiler::query(size_t index, int kind) {
    // Span 3's fragment query (kind 1) sits at 3 * 2 + 1 = 7, so the pool grows to 8 names, which
    // later frames reuse.
    const size_t at = index * 2 + static_cast<size_t>(kind);
    while (m_pool.size() <= at) {
        GLuint q = 0;
        glGenQueries(1, &q);
        m_pool.push_back(q);
    }
    return m_pool[at];
}

void PassProfiler::beginFrame() {
    m_costs = {};
    m_spans.clear();
    m_open = false;
}

void PassProfiler::begin(RenderPass pass) {
    // A begin inside an open span is dropped, since GL allows one active query per target; the
    // next end closes the outer span.
    if (!m_enabled || m_open) return;
    m_open = true;
    m_current = pass;
    if (m_queries) {
        const size_t i = m_spans.size();
        const Span s{pass, query(i, 0), query(i, 1)};
        m_spans.push_back(s);
        glBeginQuery(GL_VERTEX_SHADER_INVOCATIONS_ARB, s.vertexQuery);
        glBeginQuery(GL_FRAGMENT_SHADER_INVOCATIONS_ARB, s.fragmentQuery);
    }
    ++m_costs[static_cast<size_t>(pass)].spans;
    glFinish();  // what came before is not the pass's
    m_start = std::chrono::steady_clock::now();
}

void PassProfiler::end() {
    if (!m_enabled || !m_open) return;
    m_open = false;
    glFinish();
    m_costs[static_cast<size_t>(m_current)].ms +=
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - m_start).count();
    // The clock was read above, so ending the queries is not charged to the pass.
    if (m_queries) {
        glEndQuery(GL_VERTEX_SHADER_INVOCATIONS_ARB);
        glEndQuery(GL_FRAGMENT_SHADER_INVOCATIONS_ARB);
    }
}

void PassProfiler::endFrame() {
    if (!m_enabled) return;
    // Closes a span left open, as an active query's result cannot be read.
    end();
    for (const Span& s : m_spans) {
        GLuint64 v = 0, f = 0;
        glGetQueryObjectui64v(s.vertexQuery, GL_QUERY_RESULT, &v);
        glGetQueryObjectui64v(s.fragmentQuery, GL_QUERY_RESULT, &f);
        PassCost& c = m_costs[static_cast<size_t>(s.pass)];
        c.vertices += v;
        c.fragments += f;
    }
    m_done = m_costs;
}

}  // namespace hunt
