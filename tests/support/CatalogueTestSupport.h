// A small valid catalogue to break one field at a time, and a scratch file that cleans up after itself.
#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

namespace catalogue_test {

// Two levels: Dirt on 2 and 7 then Shape on 5; Color on 4 then Braces on 1 and 9.
inline nlohmann::json validCatalogue() {
    using nlohmann::json;
    // Builds {2, 7} into [{"teethPosition": 2}, {"teethPosition": 7}]. Starting from json::array()
    // keeps an empty list an array; a default json value would be null.
    const auto teeth = [](std::initializer_list<int> positions) {
        json list = json::array();
        for (int p : positions) list.push_back({{"teethPosition", p}});
        return list;
    };
    // Filled in the same loop, so entry i of the prices belongs to entry i of the patients. A test
    // that drops an element from one list alone makes their lengths differ.
    json patients = json::array(), patientPrices = json::array();
    for (int i = 0; i < 18; ++i) {
        // Names and materials count from 1 while the type follows the zero-based i: i = 0 gives
        // "Patient 1", Plain, at price 0, and i = 1 gives "Patient 2", Moustache, at price 100.
        patients.push_back({{"name", "Patient " + std::to_string(i + 1)},
                            {"lipsMaterial", "Lips_" + std::to_string(i + 1)},
                            {"faceMaterial", "Face_" + std::to_string(i + 1)},
                            {"type", i % 2 ? "Moustache" : "Plain"}});
        patientPrices.push_back(i * 100);
    }
    // Paint names count from 0, unlike the patients: Paint_0 to Paint_11.
    json paint = json::array();
    for (int i = 0; i < 12; ++i) paint.push_back("Paint_" + std::to_string(i));
    return {
        {"gameTitle", "Fixture"},
        {"privacyPolicyUrl", "https://fixture.example/privacy"},
        {"_LevelsData",
         {{"_Levels",
           json::array(
               {{{"_gamePlays", json::array({{{"type", "Dirt"}, {"_teeths", teeth({2, 7})}},
                                             {{"type", "Shape"}, {"_teeths", teeth({5})}}})}},
                {{"_gamePlays", json::array({{{"type", "Color"}, {"_teeths", teeth({4})}},
                                             {{"type", "Braces"}, {"_teeths", teeth({1, 9})}}})}}})}}},
        {"_RewardData",
         {{"dirtReward", 5},
          {"fillReward", 6},
          {"colorReward", 7},
          {"changeReward", 8},
          {"shapeReward", 9},
          {"bracesReward", 10},
          {"blingReward", 0}}},
        {"_EconomyData",
         {{"teethPrices", {10, 20, 30, 40, 50, 60, 70, 80}},
          {"ChairPrices", {15, 25, 35, 45, 55, 65, 75, 85}},
          {"CharacterPrice", patientPrices}}},
        {"_CharacterData", {{"_characters", patients}}},
        {"_materials",
         {{"materials", {"M_Bling", "M_Braces", "M_Change", "M_Color", "M_Dirt", "M_Fill", "M_Shape"}},
          {"dedicatedTeethMaterialPaint", paint}}},
        {"_teethDesigns", {{"teethDesigns", {"Design_0", "Design_1"}}}},
        {"_teethDesignsFaded", {{"teethDesignsFaded", {"Faded_0", "Faded_1"}}}},
        {"_particles", {{"particles", json::array()}}},
    };
}

// Binary mode keeps the bytes as they are on disk. A file that can't be opened gives an empty
// string, the same as an empty file.
inline std::string readText(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// A file in its own fresh directory, so a leftover temporary file next to it would show.
class ScratchFile {
  public:
    // With empty text only the directory is made and the file stays absent until write() is
    // called.
    explicit ScratchFile(const std::string& name, const std::string& text = {}) {
        static int counter = 0;
        // The process id keeps test programs running side by side apart, and the counter separates
        // the files within one process.
        directory_ = std::filesystem::temp_directory_path() /
                     ("smile_catalogue_" + std::to_string(::getpid()) + "_" + std::to_string(++counter));
        std::filesystem::create_directories(directory_);
        path_ = directory_ / name;
        if (!text.empty()) write(text);
    }
    ~ScratchFile() {
        // The error_code overload reports a failed removal here instead of throwing out of the
        // destructor.
        std::error_code ignored;
        std::filesystem::remove_all(directory_, ignored);
    }
    // A copy would share the directory, and the first of the two destroyed would delete it under
    // the other.
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;

    // Replaces the whole content. The temporary stream closes at the end of the statement, so a
    // read() straight after sees the text.
    void write(const std::string& text) const { std::ofstream(path_, std::ios::binary) << text; }
    std::string read() const { return readText(path_); }
    std::string path() const { return path_.string(); }
    std::size_t filesInDirectory() const {
        // The {} is the end iterator. The result is 1 when only the file itself is there, and 0
        // before a first write.
        return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(directory_), {}));
    }

  private:
    std::filesystem::path directory_;
    std::filesystem::path path_;
};

} // namespace catalogue_test
