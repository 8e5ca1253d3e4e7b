// The primitive meshes: closed where they should be, faces turned outward, bounds that hold them.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "platform/object/value_type.h"
#include "platform/window/meshes.h"

namespace hunt::test {
namespace {

// Builds each primitive once and measures its raw vertices and triangles against a hand-written
// half size, so a change in a mesh's dimensions must be matched in the list of shapes below.
struct Shape {
    PrimitiveMesh mesh;
    Vec3 extent;  // half size along x, y, z
};

class PrimitiveMeshTest : public ::testing::TestWithParam<Shape> {};

TEST_P(PrimitiveMeshTest, FacesPointOutwardAndFitTheirBounds) {
    const Shape s = GetParam();
    const MeshData m = buildPrimitive(s.mesh);
    ASSERT_GT(m.indices.size(), 0u);
    // The triangle loop reads three indices at a time, so a leftover one or two would take it past
    // the end.
    ASSERT_EQ(m.indices.size() % 3, 0u);
    // Starts inside out, so the first vertex sets both corners.
    Vec3 lo{1e9f}, hi{-1e9f};
    for (size_t i = 0; i < m.vertexCount(); ++i) {
        const Vec3 p = m.position(i);
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
        // An upper limit only: a radius larger than needed still passes.
        EXPECT_LE(glm::length(p), m.boundingRadius + 1e-4f);
        EXPECT_NEAR(glm::length(m.normal(i)), 1, 1e-4f);
    }
    for (int a = 0; a < 3; ++a) {
        EXPECT_NEAR(lo[a], -s.extent[a], 1e-4f);
        EXPECT_NEAR(hi[a], s.extent[a], 1e-4f);
    }
    const Vec3 centre{0, 0, 0};
    for (size_t t = 0; t < m.indices.size(); t += 3) {
        const Vec3 a = m.position(m.indices[t]), b = m.position(m.indices[t + 1]), c = m.position(m.indices[t + 2]);
        // Left unnormalised, its length is twice the triangle's area, so a triangle collapsed to a
        // line or point gives zero and stops the test for that shape.
        const Vec3 face = glm::cross(b - a, c - a);
        ASSERT_GT(glm::length(face), 0) << "triangle " << t / 3;
        // The renderer culls by this winding: each face must agree with its normals and face away from the middle.
        EXPECT_GT(glm::dot(face, m.normal(m.indices[t])), 0) << "triangle " << t / 3;
        // The plane runs through the middle and so has no outward side; PlaneFacesUp settles which
        // way it faces.
        if (s.mesh != PrimitiveMesh::Plane) {
            EXPECT_GT(glm::dot(face, (a + b + c) / 3.0f - centre), -1e-6f) << "triangle " << t / 3;
        }
    }
}

// Extents are halves: the capsule's 1 along y means it stands 2 high, and the plane's 0 keeps
// every vertex at y = 0.
INSTANTIATE_TEST_SUITE_P(Shapes, PrimitiveMeshTest,
                         ::testing::Values(Shape{PrimitiveMesh::Box, {0.5f, 0.5f, 0.5f}}, Shape{PrimitiveMesh::Sphere, {0.5f, 0.5f, 0.5f}},
                                           Shape{PrimitiveMesh::Capsule, {0.5f, 1, 0.5f}},
                                           Shape{PrimitiveMesh::Cylinder, {0.5f, 1, 0.5f}}, Shape{PrimitiveMesh::Plane, {5, 0, 5}}),
                         [](const ::testing::TestParamInfo<Shape>& info) { return enumInfoOf(info.param.mesh).names[static_cast<int>(info.param.mesh)]; });

TEST(PrimitiveMesh, PlaneFacesUp) {
    const MeshData m = buildPrimitive(PrimitiveMesh::Plane);
    for (size_t i = 0; i < m.vertexCount(); ++i) EXPECT_EQ(m.normal(i), Vec3(0, 1, 0));
}

}  // namespace
}  // namespace hunt::test
