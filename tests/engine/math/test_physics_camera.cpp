// Camera projections: viewport and screen points to world and back, rays through the screen.
#include "engine/math/Projection.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <string>

using namespace engine;

namespace {

// Runs points and rays through the projection functions under three cameras: a default one at the
// origin, a tall tilted perspective one and a tilted orthographic one. cameras() builds these
// cases afresh for each test that loops over them, and the case name goes into the failure
// message. A round trip alone would still pass if both directions shared the same mistake, so the
// results are also tied to independent facts: the matrices, the forward axis, and view edges
// worked out by hand.
struct CameraCase {
    std::string name;
    CameraLens lens;
    CameraPose pose;
};

std::vector<CameraCase> cameras() {
    CameraLens wide;
    wide.fieldOfView = 75.0f;
    wide.aspect = 9.0f / 16.0f;
    CameraLens ortho;
    ortho.orthographic = true;
    ortho.orthographicSize = 3.0f;
    ortho.aspect = 2.0f;
    // The right-hand quaternion applies first: a turn of -30 degrees about y, then 20 degrees
    // about x.
    const CameraPose tilted{{1, 4, -6},
                            glm::angleAxis(glm::radians(20.0f), glm::vec3(1, 0, 0)) *
                                glm::angleAxis(glm::radians(-30.0f), glm::vec3(0, 1, 0))};
    return {{"perspective at the origin", CameraLens{}, CameraPose{}},
            {"tall perspective, tilted", wide, tilted},
            {"orthographic, tilted", ortho, tilted}};
}

void expectNear(const glm::vec3& a, const glm::vec3& b, float tolerance, const std::string& what) {
    EXPECT_NEAR(glm::length(a - b), 0.0f, tolerance) << what;
}

} // namespace

TEST(PhysicsCamera, ViewportAndWorldRoundTrip) {
    const glm::vec3 viewportPoints[] = {{0.5f, 0.5f, 10}, {0, 0, 1}, {1, 1, 0.3f}, {0.2f, 0.9f, 55}};
    for (const CameraCase& c : cameras()) {
        for (const glm::vec3& v : viewportPoints) {
            const glm::vec3 world = viewportToWorldPoint(c.lens, c.pose, v);
            expectNear(worldToViewportPoint(c.lens, c.pose, world), v, 1e-3f, c.name);
            // z is the distance in front of the camera along its forward axis.
            EXPECT_NEAR(glm::dot(world - c.pose.position, c.pose.forward()), v.z, 1e-3f) << c.name;
            // Pixels are the viewport point times this size, whatever the lens aspect, which is 2
            // for the orthographic case. (0.2, 0.9, 55) becomes (216, 1728, 55): z stays a
            // distance and is not scaled. The looser tolerance below is in pixels.
            const glm::vec2 screen(1080, 1920);
            const glm::vec3 s = worldToScreenPoint(c.lens, c.pose, world, screen);
            expectNear(s, {glm::vec2(v) * screen, v.z}, 0.05f, c.name);
            expectNear(screenToWorldPoint(c.lens, c.pose, s, screen), world, 1e-3f, c.name);
        }
    }
}

TEST(PhysicsCamera, MatricesAgreeWithThePointConversions) {
    const glm::vec3 worldPoints[] = {{0, 0, 5}, {1, -2, 8}, {3, 3, 20}};
    for (const CameraCase& c : cameras()) {
        const glm::mat4 viewProjection = projectionMatrix(c.lens) * worldToCameraMatrix(c.pose);
        for (const glm::vec3& p : worldPoints) {
            const glm::vec4 clip = viewProjection * glm::vec4(p, 1);
            // Dividing by w gives the perspective shrink. The result runs from -1 to 1, hence the
            // half scale and half offset before comparing with the 0 to 1 viewport.
            const glm::vec2 ndc = glm::vec2(clip) / clip.w;
            const glm::vec3 v = worldToViewportPoint(c.lens, c.pose, p);
            EXPECT_NEAR(ndc.x * 0.5f + 0.5f, v.x, 1e-4f) << c.name;
            EXPECT_NEAR(ndc.y * 0.5f + 0.5f, v.y, 1e-4f) << c.name;
        }
    }
}

TEST(PhysicsCamera, RayThroughTheScreenCentreLooksForward) {
    for (const CameraCase& c : cameras()) {
        const Ray r = screenPointToRay(c.lens, c.pose, {540, 960}, {1080, 1920});
        expectNear(r.direction, c.pose.forward(), 1e-5f, c.name);
        expectNear(r.origin, c.pose.position + c.pose.forward() * c.lens.nearClipPlane, 1e-5f, c.name);
    }
}

TEST(PhysicsCamera, ScreenOriginIsBottomLeftAndEdgesMatchTheFieldOfView) {
    const CameraLens lens; // 60 degrees, looking along +z from the origin
    const Ray corner = screenPointToRay(lens, CameraPose{}, {0, 0}, {1600, 900});
    EXPECT_LT(corner.direction.x, 0.0f);
    EXPECT_LT(corner.direction.y, 0.0f);
    // Half of the 60 degree vertical angle. At depth 4 the view's top edge is at 4 * 0.577 = 2.31,
    // which must map to viewport y = 1; the right edge is that times the aspect.
    const float top = std::tan(glm::radians(30.0f));
    EXPECT_NEAR(worldToViewportPoint(lens, CameraPose{}, {0, top * 4, 4}).y, 1.0f, 1e-5f);
    EXPECT_NEAR(worldToViewportPoint(lens, CameraPose{}, {top * lens.aspect * 4, 0, 4}).x, 1.0f, 1e-5f);

    // Orthographic rays are parallel: every one looks straight ahead, offset by the view size.
    CameraLens ortho;
    ortho.orthographic = true;
    ortho.orthographicSize = 2.0f;
    ortho.aspect = 1.0f;
    // Middle of the right edge. The size of 2 is half the view height, so with aspect 1 the ray
    // starts 2 to the right of the camera.
    const Ray edge = viewportPointToRay(ortho, CameraPose{}, {1.0f, 0.5f});
    expectNear(edge.direction, {0, 0, 1}, 1e-6f, "orthographic direction");
    expectNear(edge.origin, {2, 0, ortho.nearClipPlane}, 1e-6f, "orthographic origin");
}
