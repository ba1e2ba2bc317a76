/*
 * Gives a camera an offscreen picture, with GL objects made lazily. Bind builds them on first use
 * and again once the context generation has moved on; ReadPixels and the destructor touch them
 * only while that generation is current. The colour texture is handed to texture_, while the
 * framebuffer and depth buffer stay with this object.
 */
#include "engine/render/RenderTexture.h"

#include <epoxy/gl.h>

#include <algorithm>

#include "engine/render/RenderContext.h"

namespace engine {

RenderTexture::RenderTexture(int width, int height) : width_(width > 0 ? width : 1), height_(height > 0 ? height : 1) {}

RenderTexture::~RenderTexture() {
  if (fbo_ && RenderContext::available() && generation_ == RenderContext::generation()) {
    // The colour texture is owned by texture_, which may outlive this target (an icon in use).
    glDeleteFramebuffers(1, &fbo_);
    glDeleteRenderbuffers(1, &depth_);
  }
}

bool RenderTexture::Bind() {
  if (!RenderContext::available()) return false;
  // Names from another generation mean nothing in this context, so they are overwritten, not
  // deleted.
  if (!fbo_ || generation_ != RenderContext::generation()) {
    generation_ = RenderContext::generation();
    unsigned tex = 0;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width_, height_);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    // A rebuild puts a new Texture here; a pointer kept from before still refers to the old one.
    texture_.reset(new Texture(width_, height_, "render_texture", tex, generation_));
  }
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glViewport(0, 0, width_, height_);
  // Checked on each call; on false this framebuffer is still bound, so the caller has to bind
  // another.
  return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

std::vector<uint8_t> RenderTexture::ReadPixels(bool bottomRowFirst) const {
  std::vector<uint8_t> out;
  if (!fbo_ || !RenderContext::available() || generation_ != RenderContext::generation()) return out;
  std::vector<uint8_t> raw(static_cast<size_t>(width_) * height_ * 4);
  // The draw framebuffer in use is put back after the read, so later drawing is not redirected
  // here.
  GLint prev = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &prev);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(prev));
  if (bottomRowFirst) return raw;
  out.resize(raw.size());
  // With a height of 3, output row 0 comes from GL row 2, and row 2 from GL row 0.
  size_t row = static_cast<size_t>(width_) * 4;
  for (int y = 0; y < height_; ++y)  // GL rows go bottom to top
    std::copy_n(raw.begin() + static_cast<long>((height_ - 1 - y) * row), row, out.begin() + static_cast<long>(y * row));
  return out;
}

}  // namespace engine
