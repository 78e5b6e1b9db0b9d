// A small anti-aliased software painter for the procedural pictures the authored scenes put in the texture
// library: shapes given as signed distances, filled with a colour per pixel and laid over what is there.
#pragma once

#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/TextureLibrary.h"

namespace art {

// Distance from a point to a shape's edge in pixels: negative inside, positive outside.
using Distance = std::function<float(glm::vec2)>;
// Straight (not premultiplied) RGBA, 0 to 1, for a point.
using Paint = std::function<glm::vec4(glm::vec2)>;

// Pixel centres sit at (x + 0.5, y + 0.5), y runs down from the top row, as the texture stores rows.
// With a scale, shapes and paints are given in design units of 1/scale pixels, so one recipe paints at any
// size (the icons); edges stay one pixel wide.
class Painter {
  public:
    Painter(int width, int height, float scale = 1.0f);

    int width() const { return width_; }
    int height() const { return height_; }

    // Lays the paint over every pixel (backgrounds).
    void fill(const Paint& paint);
    // Lays the paint over the shape, with a one-pixel soft edge; `softness` widens the edge (glows,
    // shadows).
    void shape(const Distance& distance, const Paint& paint, float softness = 1.0f);
    void shape(const Distance& distance, glm::vec4 colour, float softness = 1.0f);

    // The picture as a texture; fully clear pixels take their neighbours' colour so that filtering leaves
    // no dark fringe round the shapes.
    engine::TextureImage finish() const;

  private:
    void over(int x, int y, glm::vec4 colour, float coverage);

    int width_;
    int height_;
    float scale_;
    std::vector<glm::vec4> pixels_;
};

// Signed distances of a few shapes, centred on `centre`.
float circle(glm::vec2 p, glm::vec2 centre, float radius);
float ellipse(glm::vec2 p, glm::vec2 centre, glm::vec2 radii);
float roundedBox(glm::vec2 p, glm::vec2 centre, glm::vec2 halfSize, float cornerRadius);
// A thick line with round ends.
float capsule(glm::vec2 p, glm::vec2 a, glm::vec2 b, float radius);
// A thick arc of a circle between two angles (radians, 0 along +x, counter-clockwise on screen: y down).
float arc(glm::vec2 p, glm::vec2 centre, float radius, float fromAngle, float toAngle, float thickness);
// A four-pointed sparkle.
float sparkle(glm::vec2 p, glm::vec2 centre, float size);
// A union whose seams are rounded over `k` pixels.
float smoothUnion(float a, float b, float k);

// Colour helpers.
glm::vec4 rgb(int hex, float alpha = 1.0f);
glm::vec4 mix(glm::vec4 a, glm::vec4 b, float t);
// Between stops spread evenly over t in [0, 1].
glm::vec4 gradient(const std::vector<glm::vec4>& stops, float t);

} // namespace art
