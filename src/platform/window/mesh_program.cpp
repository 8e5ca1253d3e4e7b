/*
 * Builds the lit surface shader once for each pairing of sun-shadow filter and surface kind, and
 * keeps the programs with their uniform locations in two tables indexed the same way. The GLSL
 * below is incomplete as it stands: build() puts the version line, the mode and tap defines, the
 * skinning functions and the tone curve around it before compiling. The vertex stage hands world
 * position, normal and tint to the fragment stage, which sums the lights, applies fog and ends in
 * toScreen. build() has to succeed before setMode or use can pick a program from the tables.
 */
#include "platform/window/mesh_program.h"

#include "platform/window/gl_util.h"
#include "platform/window/model_meshes.h"

namespace hunt {

namespace {

// The version line must stay first and end in a newline, because build() inserts the mode define
// and the skinning code right after it. The instance matrix fills locations 3 to 6, one per
// column, so the next attribute starts at 7. Sway is added after the model transform, in world XZ,
// with its phase taken from world position so that neighbouring plants move out of step. A vertex
// with aShadePart.y of 1 at height 5 swings by up to 0.06; one with 0 stays still.
const char* kMeshVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aShadePart;
layout(location = 3) in mat4 aInstance;
layout(location = 7) in vec4 aLeaf;
layout(location = 8) in vec4 aTrunk;
layout(location = 9) in vec4 aColor;
layout(location = 10) in vec4 aJoints;
layout(location = 11) in vec4 aWeights;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProj;
const int uMode = SURFACE_MODE;  // 0 a mesh renderer or model, 1 terrain, 2 plant instances
uniform float uTime;
out vec3 vWorld;
out vec3 vNormal;
out vec3 vTint;
void main() {
    mat4 model = uMode == 2 ? aInstance : uModel;
    mat4 skin = uMode == 0 ? skinMatrix(aJoints, aWeights) : mat4(1.0);
    vec4 w = model * (skin * vec4(aPos, 1.0));
    if (uMode == 2) {
        // Leaves sway a little in the wind, more the higher they are.
        float sway = aShadePart.y * aPos.y * 0.012;
        w.xz += vec2(sin(uTime * 1.3 + w.x * 0.21), cos(uTime * 1.1 + w.z * 0.17)) * sway;
        vNormal = normalize(mat3(model) * aNormal);
        vTint = aColor.rgb * aShadePart.x * mix(aTrunk.rgb, aLeaf.rgb, aShadePart.y);
    } else {
        vNormal = normalize(uNormalMatrix * (mat3(skin) * aNormal));
        vTint = aColor.rgb;  // a model's vertex colours; primitives read a constant white
    }
    vWorld = w.xyz;
    gl_Position = uViewProj * w;
}
)";

// Has no version line, since build() prepends it. A light with negative w is directional and its
// xyz points towards the light; otherwise w is its range. At half the range k is 0.75 and the
// falloff 0.5625. A cone is a cosine, never below -1, so values under -1.5 mark a light without
// one. uLightCount must not exceed the arrays' 8. With two cascades, p.x of 0.3 in the second
// becomes (0.3 + 1) * 0.5 = 0.65 in the shared map. Fog's f is the share of surface colour kept,
// so 1 means no fog.
const char* kMeshFs = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec3 vTint;
uniform vec3 uAlbedo;
uniform vec3 uEmission;
uniform float uAlpha;
uniform vec3 uAmbient;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform int uLightCount;
uniform vec4 uLightPos[8];
uniform vec4 uLightColor[8];
uniform vec3 uLightDir[8];
uniform vec3 uCameraPos;
uniform int uFogMode;
uniform vec3 uFogColor;
uniform vec3 uFogParams;
uniform sampler2DShadow uShadowMap;  // the cascades side by side, each a square tile
uniform mat4 uLightViewProj[3];
uniform float uShadowOffset[3];
uniform vec2 uCascadeEnds;  // view distance (m) where the first and the second cascade end
uniform int uCascades;
const int kShadowTaps = SHADOW_TAPS;  // 0 (no sun shadows), 1, 4 or 9
uniform float uShadowTexel;  // of one tile
uniform vec2 uShadowFade;
const int uMode = SURFACE_MODE;
uniform float uExposure;
uniform vec3 uSand, uGrass, uDirt, uRock, uSnow;
uniform vec4 uTerrainLayers;  // grass height, snow height, dirt share, terrain base height
uniform sampler2D uDetail;
out vec4 fragColor;

float sunShadow(float dist) {
    if (kShadowTaps == 0 || uCascades == 0) return 1.0;
    int c = 0;
    if (uCascades > 1 && dist > uCascadeEnds.x) c = 1;
    if (uCascades > 2 && dist > uCascadeEnds.y) c = 2;
    // Looking the shadow up a little off the surface keeps a surface from shadowing itself.
    vec4 l = uLightViewProj[c] * vec4(vWorld + normalize(vNormal) * uShadowOffset[c], 1.0);
    vec3 p = l.xyz / l.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    // Filter taps stay inside the cascade's own tile.
    float tile = 1.0 / float(uCascades);
    p.x = (clamp(p.x, uShadowTexel, 1.0 - uShadowTexel) + float(c)) * tile;
    vec2 texel = vec2(uShadowTexel * tile, uShadowTexel);
    float lit = 0.0;
    if (kShadowTaps >= 9) {
        for (int i = -1; i <= 1; ++i)
            for (int j = -1; j <= 1; ++j) lit += texture(uShadowMap, vec3(p.xy + vec2(i, j) * texel, p.z));
        lit /= 9.0;
    } else if (kShadowTaps >= 4) {
        for (int i = 0; i < 2; ++i)
            for (int j = 0; j < 2; ++j) lit += texture(uShadowMap, vec3(p.xy + (vec2(i, j) - 0.5) * texel, p.z));
        lit /= 4.0;
    } else {
        lit = texture(uShadowMap, p);
    }
    // Shadows end softly at the shadow distance instead of at a hard line.
    return mix(lit, 1.0, smoothstep(uShadowFade.x, uShadowFade.y, dist));
}

vec3 terrainAlbedo(vec3 p, vec3 n) {
    vec3 fine = texture(uDetail, p.xz / 3.1).rgb;
    vec3 mid = texture(uDetail, p.xz / 17.0).rgb;
    vec3 wide = texture(uDetail, p.xz / 97.0).rgb;
    float h = p.y - uTerrainLayers.w + (wide.r - 0.5) * 6.0;
    vec3 c = mix(uSand, uGrass, smoothstep(uTerrainLayers.x - 1.0, uTerrainLayers.x + 1.0, h + (mid.g - 0.5) * 2.0));
    float dirt = smoothstep(1.0 - uTerrainLayers.z, 1.08 - uTerrainLayers.z, wide.g * 0.7 + mid.b * 0.3);
    c = mix(c, uDirt, dirt);
    float slope = 1.0 - n.y + (mid.r - 0.5) * 0.08;
    c = mix(c, uRock * (0.8 + 0.4 * mid.b), smoothstep(0.2, 0.34, slope));
    c = mix(c, uSnow, smoothstep(uTerrainLayers.y - 3.0, uTerrainLayers.y + 3.0, h) * (1.0 - smoothstep(0.35, 0.5, slope)));
    return c * (0.6 + 0.8 * fine.r * (0.6 + 0.4 * mid.g));
}

void main() {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    float dist = length(vWorld - uCameraPos);
    vec3 albedo = uMode == 1 ? terrainAlbedo(vWorld, n) : (uMode == 2 ? vTint : uAlbedo * vTint);
    // A little more ambient from above than from below gives shapes their volume.
    vec3 light = uAmbient * mix(0.45, 1.0, n.y * 0.5 + 0.5);
    light += uSunColor * max(dot(n, uSunDir), 0.0) * sunShadow(dist);
    for (int i = 0; i < uLightCount; ++i) {
        vec4 lp = uLightPos[i];
        if (lp.w < 0.0) {
            light += uLightColor[i].rgb * max(dot(n, lp.xyz), 0.0);
            continue;
        }
        vec3 d = lp.xyz - vWorld;
        float r = length(d);
        if (r >= lp.w) continue;
        vec3 l = d / max(r, 1e-4);
        float k = 1.0 - (r * r) / (lp.w * lp.w);
        float att = k * k;
        float cone = uLightColor[i].w;
        if (cone > -1.5) att *= smoothstep(cone, mix(cone, 1.0, 0.2), dot(-l, uLightDir[i]));
        light += uLightColor[i].rgb * max(dot(n, l), 0.0) * att;
    }
    vec3 color = albedo * light + uEmission;
    if (uFogMode != 0) {
        // One exponential for both exponential fogs: the software renderer computes every branch.
        float x = uFogParams.z * dist;
        float f = exp(-(uFogMode == 3 ? x * x : x));
        if (uFogMode == 1) f = clamp((uFogParams.y - dist) / max(uFogParams.y - uFogParams.x, 1e-4), 0.0, 1.0);
        color = mix(uFogColor, color, f);
    }
    fragColor = vec4(toScreen(color, uExposure), uAlpha);
}
)";

}  // namespace

// Carries no version line, so it has to be pasted after one and ahead of the code that calls it.
// The clamp also keeps the base of pow from going negative, where GLSL leaves the result
// undefined. At exposure 1 an input of 1 gives 2.54 / 3.16, about 0.80, and about 0.91 after the
// gamma step.
const char* const kToneMapGlsl = R"(
vec3 toScreen(vec3 c, float exposure) {
    c *= exposure;
    // A filmic curve: highlights roll off instead of clipping, shadows keep their detail.
    c = clamp((c * (2.51 * c + 0.03)) / (c * (2.43 * c + 0.59) + 0.14), 0.0, 1.0);
    return pow(c, vec3(1.0 / 2.2));
}
)";

// Needs the GL context current. Slots that were never filled hold 0 and are skipped, so this also
// cleans up after a build that stopped halfway.
MeshProgram::~MeshProgram() {
    for (const auto& filter : programs)
        for (GLuint p : filter)
            if (p) glDeleteProgram(p);
}

// Rounds down to a filter that exists: 3 taps give index 1 and 5 give index 2, while zero and
// negative counts give 0. The indices must follow the order of kTaps in build().
int MeshProgram::filterIndex(int taps) { return taps >= 9 ? 3 : taps >= 4 ? 2 : taps >= 1 ? 1 : 0; }

bool MeshProgram::build(std::string& error) {
    // Indexed by the SurfaceMode value, which is also the number written into SURFACE_MODE.
    static const char* const kNames[kSurfaceModes] = {"mesh", "terrain", "plants"};
    static const int kTaps[kShadowFilters] = {0, 1, 4, 9};
    for (int f = 0; f < kShadowFilters; ++f)
        for (int m = 0; m < kSurfaceModes; ++m) {
            const std::string mode = "#define SURFACE_MODE " + std::to_string(m) + "\n";
            std::string vs = withSkinning(kMeshVs);
            // The version directive has to come before other code, so the define goes in right
            // after it. withSkinning has already used that spot, which leaves the define ahead of
            // the skinning functions.
            vs.insert(vs.find('\n') + 1, mode);
            // Order matters here: both defines precede the constants that read them, and toScreen
            // precedes the main that calls it. Only the fragment stage depends on the tap count.
            const std::string fs = std::string("#version 330 core\n") + mode + "#define SHADOW_TAPS " + std::to_string(kTaps[f]) + "\n" +
                                   kToneMapGlsl + kMeshFs;
            const GLuint p = buildProgram(kNames[m], vs.c_str(), fs.c_str(), error);
            // Programs stored so far stay in the table for the destructor to delete.
            if (!p) return false;
            programs[f][m] = p;
            // GL returns -1 for a uniform the program does not use, such as uDetail outside
            // terrain, and ignores values set at -1. Callers can therefore set the same uniforms
            // whichever program is in use. uMode is a constant in both stages, so its location is
            // always -1.
            auto l = [p](const char* n) { return glGetUniformLocation(p, n); };
            // Filled by position, so the names must keep the exact order of the fields in
            // Uniforms. A swapped pair would still compile and send values to the wrong uniform.
            locations[f][m] = {l("uModel"), l("uNormalMatrix"), l("uViewProj"), l("uLightViewProj[0]"), l("uAlbedo"), l("uEmission"),
             l("uAmbient"), l("uSunDir"), l("uSunColor"), l("uLightCount"), l("uLightPos"), l("uLightColor"),
             l("uLightDir"), l("uCameraPos"), l("uFogMode"), l("uFogColor"), l("uFogParams"), l("uShadowMap"),
             l("uShadowTexel"), l("uShadowOffset[0]"), l("uShadowFade"), l("uAlpha"), l("uMode"), l("uExposure"),
             l("uSand"), l("uGrass"), l("uDirt"), l("uRock"), l("uSnow"), l("uTerrainLayers"), l("uDetail"), l("uTime"), l("uCascadeEnds"),
             l("uCascades"), l("uBoneCount"), l("uBones")};
        }
    // Starts from the shadowless mesh program so that the current fields are filled. Nothing is
    // bound here; setMode or use does that.
    program = programs[0][0];
    u = locations[0][0];
    return true;
}

}  // namespace hunt
