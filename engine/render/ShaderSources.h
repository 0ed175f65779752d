/*
 * Holds the GLSL for meshes, camera-facing particles, unlit world geometry and the overlay, as
 * vertex and fragment pairs. Within a pair the out variables of the vertex body must match the in
 * variables of the fragment body by name and type. The attribute locations are fixed in the text,
 * so the vertex layouts set up on the C++ side have to use the same numbers.
 */
#pragma once

// GLSL bodies shared by desktop GL 3.3 core and GLES 3.0; GlProgram adds the #version line.
namespace Engine::ShaderSources {

// The world matrix arrives as four column vectors in locations 2 to 5. With a scale of 2 along x,
// the first column's squared length is 4, so a normal's x is divided by 4 and multiplied by 2,
// which leaves the 1/2 an inverse scale would give. The lower limit of 1e-12 avoids a division by
// zero when an axis is scaled flat. The normal is not of unit length here; the fragment body
// normalizes it.
inline constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aWorld0;
layout(location = 3) in vec4 aWorld1;
layout(location = 4) in vec4 aWorld2;
layout(location = 5) in vec4 aWorld3;
layout(location = 6) in vec4 aColor;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec3 vWorldPosition;
out vec4 vColor;
void main() {
    mat4 world = mat4(aWorld0, aWorld1, aWorld2, aWorld3);
    vec4 worldPosition = world * vec4(aPosition, 1.0);
    // For a rotation-and-scale matrix M = R*S the normal matrix R*S^-1 equals M*S^-2, which
    // avoids a matrix inverse per vertex.
    mat3 m = mat3(world);
    vec3 scaleSquared = max(vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2])), vec3(1e-12));
    vNormal = m * (aNormal / scaleSquared);
    vWorldPosition = worldPosition.xyz;
    vColor = aColor;
    gl_Position = uViewProjection * worldPosition;
}
)";

// Ambient light blends by the normal's height: straight up takes the sky colour, straight down the
// ground colour, sideways half of each. uLightDirection is the way the light travels, hence the
// minus sign, and must be of unit length because it is not normalized here. Fog over a range of 50
// to 150 is 0.5 at distance 100; the 0.001 avoids dividing by zero when both ends are equal. Alpha
// is left out of the fog.
inline constexpr const char* kMeshFragment = R"(
in vec3 vNormal;
in vec3 vWorldPosition;
in vec4 vColor;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
uniform vec3 uCameraPosition;
layout(location = 0) out vec4 outColor;
void main() {
    vec3 n = normalize(vNormal);
    vec3 ambient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
    float diffuse = max(dot(n, -uLightDirection), 0.0);
    vec3 lit = vColor.rgb * (ambient + uLightColor * diffuse);
    float distanceToCamera = length(vWorldPosition - uCameraPosition);
    float fog = clamp((distanceToCamera - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);
    outColor = vec4(mix(lit, uFogColor, fog), vColor.a);
}
)";

// The quad is spread along the camera's right and up vectors, so it faces the camera without a
// matrix per particle. A corner at 0.5 lies half of aCenterSize.w from the centre and reaches the
// fragment body as 1.0.
inline constexpr const char* kBillboardVertex = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aCenterSize;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
out vec2 vCorner;
out vec4 vColor;
void main() {
    vec3 world = aCenterSize.xyz + (uCameraRight * aCorner.x + uCameraUp * aCorner.y) * aCenterSize.w;
    vCorner = aCorner * 2.0;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// Draws a soft disc: full alpha up to a distance of 0.35, half at 0.675, nothing from 1.0 on. The
// quad's corners, at about 1.41, are discarded.
inline constexpr const char* kBillboardFragment = R"(
in vec2 vCorner;
in vec4 vColor;
layout(location = 0) out vec4 outColor;
void main() {
    float d = length(vCorner);
    float falloff = 1.0 - smoothstep(0.35, 1.0, d);
    if (falloff <= 0.0) discard;
    outColor = vec4(vColor.rgb, vColor.a * falloff);
}
)";

// Positions are already in world space, so there is no world matrix.
inline constexpr const char* kUnlitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProjection;
out vec4 vColor;
void main() {
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* kUnlitFragment = R"(
in vec4 vColor;
layout(location = 0) out vec4 outColor;
void main() { outColor = vColor; }
)";

// Maps pixels with the origin at the top left to clip space, where y points up. On an 800 x 600
// target, (0, 0) becomes (-1, 1), (400, 300) the centre, and (800, 600) becomes (1, -1).
inline constexpr const char* kOverlayVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uTargetSize;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition.x / uTargetSize.x * 2.0 - 1.0, 1.0 - aPosition.y / uTargetSize.y * 2.0, 0.0, 1.0);
}
)";

// The texture is multiplied by the vertex colour, so a white opaque texel shows that colour
// unchanged.
inline constexpr const char* kOverlayFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
layout(location = 0) out vec4 outColor;
void main() { outColor = texture(uTexture, vUv) * vColor; }
)";

}  // namespace Engine::ShaderSources
