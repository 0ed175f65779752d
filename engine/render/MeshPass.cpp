/*
 * Collects mesh instances by primitive kind and opacity, then draws each non-empty group with one
 * instanced call. The constructor uploads the fixed geometry; after that a frame runs Clear, Add
 * for its instances, DrawOpaque and DrawTransparent. Instances stay in their batches until Clear,
 * so skipping it would draw the previous ones again. No blend or depth state is set here: the
 * draws use whatever is in force when they are called.
 */
#include "engine/render/MeshPass.h"

#include "engine/render/Camera.h"
#include "engine/render/PrimitiveMeshBuilder.h"
#include "engine/render/ShaderSources.h"

#include <algorithm>

namespace Engine {

MeshPass::MeshPass() : program_(ShaderSources::kMeshVertex, ShaderSources::kMeshFragment) {
    for (int k = 0; k < kPrimitiveKindCount; ++k) CreatePrimitive(PrimitiveKind(k));
}

MeshPass::~MeshPass() {
    for (Primitive& p : primitives_) {
        for (Batch* b : {&p.opaque, &p.transparent}) {
            glDeleteVertexArrays(1, &b->vertexArray);
            glDeleteBuffers(1, &b->instanceBuffer);
        }
        glDeleteBuffers(1, &p.vertexBuffer);
    }
}

// Positions and normals are interleaved into six floats per vertex, and the mesh is drawn without
// indices, so vertexCount is simply the number of positions. The opaque and transparent batches
// share this vertex buffer but have their own instance buffers.
void MeshPass::CreatePrimitive(PrimitiveKind kind) {
    const MeshData mesh = PrimitiveMeshBuilder::Build(kind);
    std::vector<float> interleaved;
    interleaved.reserve(mesh.positions.size() * 6);
    for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
        const glm::vec3 &p = mesh.positions[i], &n = mesh.normals[i];
        interleaved.insert(interleaved.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
    }
    Primitive& primitive = primitives_[std::size_t(kind)];
    primitive.vertexCount = GLsizei(mesh.positions.size());
    glGenBuffers(1, &primitive.vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, primitive.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(interleaved.size() * sizeof(float)), interleaved.data(), GL_STATIC_DRAW);
    CreateBatch(primitive, primitive.opaque);
    CreateBatch(primitive, primitive.transparent);
}

void MeshPass::CreateBatch(Primitive& primitive, Batch& batch) {
    glGenVertexArrays(1, &batch.vertexArray);
    glBindVertexArray(batch.vertexArray);
    // glVertexAttribPointer records the buffer bound at the time of the call. The mesh buffer must
    // therefore be bound for attributes 0 and 1, and the instance buffer for those after them.
    glBindBuffer(GL_ARRAY_BUFFER, primitive.vertexBuffer);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), reinterpret_cast<void*>(3 * sizeof(float)));

    glGenBuffers(1, &batch.instanceBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, batch.instanceBuffer);
    for (GLuint column = 0; column < 5; ++column) {  // four matrix columns, then the colour
        const GLuint location = 2 + column;
        glEnableVertexAttribArray(location);
        // A mat4 attribute takes four consecutive locations, one per column. With 16 bytes per
        // column, column 4 is the colour: location 6, offset 64. The layout of InstanceData has to
        // match this and the shader's inputs.
        glVertexAttribPointer(location, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                              reinterpret_cast<void*>(column * sizeof(glm::vec4)));
        // Divisor 1 advances the attribute once per instance instead of once per vertex.
        glVertexAttribDivisor(location, 1);
    }
    glBindVertexArray(0);
}

// Clearing a vector keeps its capacity, so later frames of similar size need no new allocation.
void MeshPass::Clear() {
    for (Primitive& p : primitives_) {
        p.opaque.instances.clear();
        p.transparent.instances.clear();
    }
}

void MeshPass::Add(const MeshInstance& instance) {
    const std::size_t kind = std::size_t(instance.kind);
    // Unknown kinds and fully clear instances are dropped here, so they appear neither in the
    // draws nor in the stats.
    if (kind >= primitives_.size() || instance.color.w <= 0.0f) return;
    Primitive& primitive = primitives_[kind];
    // Nearly solid colours skip the sort: alpha 0.9995 counts as opaque, 0.998 as transparent.
    Batch& batch = instance.color.w < 0.999f ? primitive.transparent : primitive.opaque;
    batch.instances.push_back({instance.world, instance.color});
}

void MeshPass::Prepare(const Camera& camera, glm::ivec2 viewport, const SceneLighting& lighting) {
    program_.Use();
    program_.Set("uViewProjection", camera.ViewProjection(viewport));
    // The scene may give a direction of any length except zero, which cannot be normalized.
    program_.Set("uLightDirection", glm::normalize(lighting.lightDirection));
    program_.Set("uLightColor", lighting.lightColor);
    program_.Set("uSkyAmbient", lighting.skyAmbient);
    program_.Set("uGroundAmbient", lighting.groundAmbient);
    program_.Set("uFogColor", lighting.fogColor);
    program_.Set("uFogRange", glm::vec2(lighting.fogStart, lighting.fogEnd));
    program_.Set("uCameraPosition", camera.position);
}

void MeshPass::DrawBatch(const Primitive& primitive, const Batch& batch, RenderStats& stats) {
    if (batch.instances.empty()) return;
    // The array buffer binding is not part of the vertex array, so it has to be set for the
    // upload. The vertex array refers to the buffer by name and stays valid when its store is
    // replaced.
    glBindBuffer(GL_ARRAY_BUFFER, batch.instanceBuffer);
    // Re-specifying the whole store each frame lets the driver hand out fresh memory.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(batch.instances.size() * sizeof(InstanceData)), batch.instances.data(),
                 GL_STREAM_DRAW);
    glBindVertexArray(batch.vertexArray);
    glDrawArraysInstanced(GL_TRIANGLES, 0, primitive.vertexCount, GLsizei(batch.instances.size()));
    stats.drawCalls += 1;
    stats.meshInstances += int(batch.instances.size());
    // Widened before multiplying, so that large instance counts do not overflow an int.
    stats.triangles += (long long)(primitive.vertexCount / 3) * (long long)batch.instances.size();
}

void MeshPass::DrawOpaque(const Camera& camera, glm::ivec2 viewport, const SceneLighting& lighting,
                          RenderStats& stats) {
    Prepare(camera, viewport, lighting);
    for (const Primitive& p : primitives_) DrawBatch(p, p.opaque, stats);
    glBindVertexArray(0);
}

void MeshPass::DrawTransparent(const Camera& camera, glm::ivec2 viewport, const SceneLighting& lighting,
                               RenderStats& stats) {
    Prepare(camera, viewport, lighting);
    const glm::vec3 eye = camera.position;
    // The far-to-near order holds within one kind; the kinds themselves are drawn in enum order.
    for (Primitive& p : primitives_) {
        if (p.transparent.instances.empty()) continue;
        sortScratch_.clear();
        for (const InstanceData& d : p.transparent.instances) {
            const glm::vec3 centre(d.world[3]);
            // Column 3 of the matrix is the instance's origin. Squared distances sort the same as
            // real ones (3 and 5 become 9 and 25) and save the square root.
            sortScratch_.push_back({glm::dot(centre - eye, centre - eye), d});
        }
        std::sort(sortScratch_.begin(), sortScratch_.end(),
                  [](const auto& a, const auto& b) { return a.first > b.first; });
        // DrawBatch uploads the batch's own vector, so the sorted order has to be copied back
        // before the call.
        for (std::size_t i = 0; i < sortScratch_.size(); ++i) p.transparent.instances[i] = sortScratch_[i].second;
        DrawBatch(p, p.transparent, stats);
    }
    glBindVertexArray(0);
}

}  // namespace Engine
