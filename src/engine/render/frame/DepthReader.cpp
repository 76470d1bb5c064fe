/*
 * Carries depth requests from a queue to finished readbacks. Request adds a job, Capture draws the
 * depth texture into a small target and starts its copy to a pixel buffer, and EndFrame collects
 * copies that have arrived and turns them into linear depths. A job's `arrival` separates the
 * stages: while it is null, the job still waits for a view. Capture must therefore come before the
 * next EndFrame, which fails jobs that were not started.
 */
#include "engine/render/frame/DepthReader.h"

#include "engine/render/Camera.h"
#include "engine/render/frame/Painter.h"
#include "engine/render/frame/TargetPool.h"

namespace Quarn {
namespace {

constexpr std::uint32_t k_FarthestBits = 0xFFFFFF;
/// After this many frames the result is fetched even if that means waiting for it.
constexpr int k_MaxFramesToWait = 1;

GLsizeiptr BytesOf(const DepthReadback& readback) {
    return static_cast<GLsizeiptr>(sizeof(Pixel)) * readback.size * readback.size;
}

/// The distance along the view for a value of the depth buffer.
double DistanceAt(const Mat4& projection, double stored) {
    const double clip = 2 * stored - 1;
    return (projection[3][2] - clip * projection[3][3]) / (projection[2][2] - clip * projection[2][3]);
}

std::vector<float> ToLinearDepths(std::span<const Pixel> pixels, const Mat4& projection) {
    const double nearest = DistanceAt(projection, 0);
    const double range = DistanceAt(projection, 1) - nearest;
    std::vector<float> depths(pixels.size());
    std::ranges::transform(pixels, depths.begin(), [&](Pixel pixel) {
        const std::uint32_t bits = pixel.r | pixel.g << 8 | pixel.b << 16;
        // Where nothing was drawn the result is exactly 1, without rounding errors from the
        // division.
        if (bits == k_FarthestBits)
            return 1.0f;
        return static_cast<float>((DistanceAt(projection, bits * (1.0 / k_FarthestBits)) - nearest) / range);
    });
    return depths;
}

} // namespace

// Requesters share the readback and may outlive the reader, so jobs still open must not stay
// pending.
DepthReader::~DepthReader() {
    for (const Job& job : m_Jobs)
        job.readback->status = DepthReadback::Status::Failed;
}

void DepthReader::Request(const Camera& camera, LayerMask layers, std::shared_ptr<DepthReadback> readback) {
    Job& job = m_Jobs.emplace_back();
    job.camera = camera;
    job.layers = layers;
    job.readback = std::move(readback);
}

std::optional<LayerMask> DepthReader::WantedLayers(const Camera& camera) const {
    // New jobs go to the end of the list, so the first match is the oldest.
    const auto found =
        std::ranges::find_if(m_Jobs, [&](const Job& job) { return job.camera == &camera && !job.arrival; });
    return found == m_Jobs.end() ? std::nullopt : std::optional(found->layers);
}

void DepthReader::Capture(const Camera& camera, LayerMask layers, GLuint depthTexture) {
    for (Job& job : m_Jobs) {
        if (job.camera == &camera && job.layers == layers && !job.arrival)
            StartTransfer(job, depthTexture);
    }
}

void DepthReader::StartTransfer(Job& job, GLuint depthTexture) {
    DepthReadback& readback = *job.readback;
    // Kept with the result, because the painter may have moved on to another view by the time
    // Complete needs the projection.
    readback.view = m_Painter.GetView().fromWorld;
    readback.projection = m_Painter.GetView().projection;

    m_Painter.Device().BindTarget(m_Pool.Take(IVec2(readback.size)));
    const GlProgram& program = m_Painter.Device().Program("reduce_depth.glsl");
    program.Use();
    glUniform1i(program.Location("u_Size"), readback.size);
    glBindTexture(GL_TEXTURE_2D, depthTexture);
    // The colour channels are bytes of one number, which blending would garble.
    glDisable(GL_BLEND);
    m_Painter.DrawFullscreenTriangle();
    glBindTexture(GL_TEXTURE_2D, 0);

    glBindBuffer(GL_PIXEL_PACK_BUFFER, job.pixels.Name());
    glBufferData(GL_PIXEL_PACK_BUFFER, BytesOf(readback), nullptr, GL_STREAM_READ);
    // With a pixel buffer bound, the last argument is an offset into it, and the call need not
    // wait for the pixels.
    glReadPixels(0, 0, readback.size, readback.size, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    // The fence follows the copy in the command stream, so once it is signalled the pixels are
    // there.
    job.arrival = {glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0), [](GLsync sync) { glDeleteSync(sync); }};
}

void DepthReader::EndFrame() {
    for (Job& job : m_Jobs) {
        if (!job.arrival)
            job.readback->status = DepthReadback::Status::Failed;
        else if (job.framesWaited++ >= k_MaxFramesToWait ||
                 glClientWaitSync(job.arrival.get(), 0, 0) != GL_TIMEOUT_EXPIRED)
            Complete(job);
    }
    m_Jobs.remove_if([](const Job& job) { return job.readback->status != DepthReadback::Status::Pending; });
}

void DepthReader::Complete(Job& job) {
    DepthReadback& readback = *job.readback;
    glBindBuffer(GL_PIXEL_PACK_BUFFER, job.pixels.Name());
    const auto* pixels =
        static_cast<const Pixel*>(glMapBufferRange(GL_PIXEL_PACK_BUFFER, 0, BytesOf(readback), GL_MAP_READ_BIT));
    readback.status = pixels ? DepthReadback::Status::Done : DepthReadback::Status::Failed;
    if (pixels) {
        readback.depths = ToLinearDepths({pixels, BytesOf(readback) / sizeof(Pixel)}, readback.projection);
        glUnmapBuffer(GL_PIXEL_PACK_BUFFER);
    }
    glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
}

} // namespace Quarn
