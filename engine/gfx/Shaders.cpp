// Blinn-Phong for meshes, radial falloff for particles, signed-distance corners and radial fill for the UI.
#include "engine/gfx/Shaders.h"

namespace engine::shaders {

// Holds the GLSL source of three vertex and fragment pairs, for meshes, particles and the
// interface. Each vertex stage takes its points to clip space and passes interpolated values to
// the fragment stage, which decides the final colour and may discard the fragment. The two halves
// of a pair must agree on the names and types of the values passed between them, and attribute
// locations and uniform names must match what the C++ side binds and sets. Interpolation changes
// the length of a mesh normal, so the fragment stage normalizes it, not the vertex stage.
const char* const kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
out vec3 vWorldPosition;
out vec3 vNormal;
out vec2 vUv;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorldPosition = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vUv = aUv;
    gl_Position = uViewProjection * world;
}
)";

// World positions and the eye need high precision: in half precision they step by about 0.03 at the
// camera distances the scenes use, and the specular highlight would shimmer on a phone.
const char* const kMeshFragment = R"(
in highp vec3 vWorldPosition;
in vec3 vNormal;
in vec2 vUv;
uniform vec4 uColor;
uniform sampler2D uTexture;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform highp vec3 uCameraPosition;
uniform vec3 uCameraForward;
uniform float uOrthographic;
uniform float uLit;
uniform float uShininess;
uniform float uSpecularStrength;
out vec4 fragColor;
void main() {
    vec4 base = uColor * texture(uTexture, vUv);
    if (uLit < 0.5) {
        fragColor = base;
        return;
    }
    highp vec3 toEye = uOrthographic > 0.5 ? -uCameraForward : normalize(uCameraPosition - vWorldPosition);
    vec3 n = vNormal;
    float len = length(n);
    // Vertices no triangle shaped have no normal: light them as if they faced the eye.
    n = len < 0.0001 ? toEye : n / len;
    // Meshes are two-sided: the side seen is the side lit.
    if (dot(n, toEye) < 0.0) n = -n;
    float diffuse = max(dot(n, uToLight), 0.0);
    vec3 halfway = normalize(uToLight + toEye);
    float specular = diffuse > 0.0 ? pow(max(dot(n, halfway), 0.0), uShininess) * uSpecularStrength : 0.0;
    vec3 rgb = base.rgb * (uAmbient + uLightColor * diffuse) + uLightColor * specular;
    fragColor = vec4(rgb, base.a);
}
)";

// Corners run from -1 to 1 while the size is a full width, hence the factor 0.5: with size 2,
// corner (1, -1) lies one unit right of the centre and one unit down. That holds only if the
// camera's right and up vectors have unit length.
const char* const kParticleVertex = R"(
layout(location = 0) in vec3 aCenter;
layout(location = 1) in vec2 aCorner;
layout(location = 2) in float aSize;
layout(location = 3) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
out vec2 vCorner;
out vec4 vColor;
void main() {
    vec3 world = aCenter + (uCameraRight * aCorner.x + uCameraUp * aCorner.y) * (0.5 * aSize);
    vCorner = aCorner;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// The quad's corners lie up to 1.41 from the centre, so everything outside the unit circle is
// discarded. Inside it the alpha falls smoothly: 1 at the centre, 0.5 at d = 0.5, 0 at the rim.
// The colour itself is not multiplied by the falloff, so blending has to weigh it by the alpha.
const char* const kParticleFragment = R"(
in vec2 vCorner;
in vec4 vColor;
out vec4 fragColor;
void main() {
    float d = length(vCorner);
    if (d >= 1.0) discard;
    float falloff = 1.0 - smoothstep(0.0, 1.0, d);
    fragColor = vec4(vColor.rgb, vColor.a * falloff);
}
)";

// The place in the rectangle travels apart from the uv, so the fragment stage can find its pixel
// offset from the centre even when the quad covers only part of the rectangle. In a 100 by 40
// rectangle, place (1, 0.5) gives p = (50, 0); with radius 10 the distance to the edge is 0 and
// the alpha is halved, which smooths the border over one pixel.
const char* const kUiVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aLocal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uProjection;
out vec2 vLocal;
out vec2 vUv;
out vec4 vColor;
void main() {
    vLocal = aLocal;
    vUv = aUv;
    vColor = aColor;
    gl_Position = uProjection * vec4(aPosition, 1.0);
}
)";

// The corner and fill maths is in pixels of the whole screen: high precision, or the rounded edge moves by
// up to a pixel on a phone.
const char* const kUiFragment = R"(
in highp vec2 vLocal;
in vec2 vUv;
in vec4 vColor;
uniform vec4 uColor;
uniform sampler2D uTexture;
uniform float uAlphaFromRed;
uniform highp vec2 uRectSize;
uniform highp float uCornerRadius;
uniform float uRadial;
uniform float uFillAmount;
uniform float uFillStart;
uniform float uClockwise;
out vec4 fragColor;
const float kTwoPi = 6.2831853;
void main() {
    vec4 texel = texture(uTexture, vUv);
    // Glyph atlases carry coverage in one channel.
    if (uAlphaFromRed > 0.5) texel = vec4(1.0, 1.0, 1.0, texel.r);
    vec4 c = uColor * vColor * texel;
    highp vec2 p = (vLocal - 0.5) * uRectSize;
    if (uCornerRadius > 0.0) {
        highp vec2 q = abs(p) - 0.5 * uRectSize + vec2(uCornerRadius);
        highp float dist = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - uCornerRadius;
        c.a *= clamp(0.5 - dist, 0.0, 1.0);
    }
    if (uRadial > 0.5) {
        highp float angle = atan(p.y, p.x);
        float swept = uClockwise > 0.5 ? uFillStart - angle : angle - uFillStart;
        swept = mod(swept + 2.0 * kTwoPi, kTwoPi);
        if (swept > uFillAmount * kTwoPi) discard;
    }
    if (c.a <= 0.0) discard;
    fragColor = c;
}
)";

} // namespace engine::shaders
