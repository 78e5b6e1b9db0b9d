// The size of the screen (window) in pixels; the platform layer keeps it current.
#pragma once

namespace engine {

class Screen {
  public:
    static int width() { return size().w; }
    static int height() { return size().h; }
    static float dpi() { return size().dpi; }
    static void set(int width, int height, float dpi = 160.0f) { size() = {width, height, dpi}; }

  private:
    struct Size {
        int w = 720;
        int h = 1280;
        float dpi = 160.0f;
    };
    static Size& size() {
        static Size s;
        return s;
    }
};

} // namespace engine
