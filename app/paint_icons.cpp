// Paints the game's icons for the desktop: paint_icons ROOT NAME SIZE... writes ROOT/SxS/apps/NAME.png for
// each size, from the game's own art code (the build runs it; nothing is drawn by hand).
#include <filesystem>
#include <iostream>
#include <string>

#include "engine/platform/PngWriter.h"
#include "scenes/art/TitleSplashArt.h"

int main(int argc, char** argv) {
    if (argc < 4) {
        std::cerr << "usage: smileclinic_paint_icons ROOT NAME SIZE...\n";
        return 2;
    }
    const std::filesystem::path root = argv[1];
    const std::string name = argv[2];
    for (int i = 3; i < argc; ++i) {
        const int size = std::stoi(argv[i]);
        const std::string folder = std::to_string(size) + "x" + std::to_string(size);
        const std::filesystem::path file = root / folder / "apps" / (name + ".png");
        std::filesystem::create_directories(file.parent_path());
        const engine::TextureImage icon = art::PaintGameIcon(size);
        if (!engine::writePng(file.string(), icon.width, icon.height, icon.rgba)) {
            std::cerr << "smileclinic_paint_icons: cannot write " << file << "\n";
            return 1;
        }
    }
    return 0;
}
