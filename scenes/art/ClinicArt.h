// The clinic's procedural art: the room, the treatment chairs, the 18 patients with their walk-in
// animation, and the close-up face with its lips, decorations and expressions.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "content/CharacterData.h"
#include "engine/animation/AnimatorGraph.h"
#include "engine/render/TextureLibrary.h"
#include "scenes/art/ArtPart.h"

namespace art {

// ---- The room (metres; floor at y = 0, the chair at the origin facing +z, back wall at z = -3) ----

// "Tex_Floor" (soft tiles), "Tex_Wall" (pastel with a stripe), "Tex_Sky" (window sky), "Tex_Poster".
// Painted once: a library that has them already is left alone.
void RegisterClinicTextures(engine::TextureLibrary& library = engine::TextureLibrary::global());
// "ClinicRoom": floor, walls, window, cabinets, lamp over the chair, plant and poster.
ArtPart MakeClinicRoom();

// ---- Treatment chairs (origin on the floor under the seat, patient facing +z) ----

inline constexpr int kChairDesignCount = 9;
// Where the patient's hip pivot rests, in the chair's space, for every design.
inline constexpr glm::vec3 kChairSeatPoint{0.0f, 0.5f, 0.0f};
// "Chair_0".."Chair_8": seat, back, headrest, base, armL, armR, footrest; designs outside the range wrap.
ArtPart MakeChair(int design);
// The design's three colours, for pictures of it (the shop's items); designs outside the range wrap.
struct ChairColours {
    glm::vec4 upholstery;
    glm::vec4 trim;
    glm::vec4 frame;
};
ChairColours ChairColoursOf(int design);

// ---- Patients (origin on the floor between the feet, facing +z) ----

inline constexpr int kPatientArtCount = 18;
// Height of the hip pivot over the floor: equal to the seat height so sitting needs no lift.
inline constexpr float kPatientHipHeight = 0.5f;

enum class HairStyle { Short, Bob, Ponytail, Spiky, Bun, Curly, Bald, Long };

struct PatientLook {
    glm::vec4 skin;
    glm::vec4 hair;
    glm::vec4 shirt;
    glm::vec4 trousers;
    glm::vec4 shoes;
    HairStyle hairStyle;
    float bodyWidth; // torso scale across
    float headSize;  // head radius
};

// The look of patient `index` (0..17, catalogue order).
PatientLook PatientLookFor(int index);
// "Char_<index + 1>": body, head (hair, eyes, nose, cheeks, decoration), armL/hand, armR/hand,
// legL/shin/shoe, legR/shin/shoe. The decoration child is named as the close-up one (none for Plain).
ArtPart MakePatient(int index, FaceType type);

// States "Idle" (standing), "Walk" (leg-swing loop, facing +x), "Sit" (in the chair, facing +z);
// trigger "Entered" goes Idle -> Walk, the walk ends after kPatientWalkSeconds in Sit.
inline constexpr float kPatientWalkSeconds = 1.6f;
engine::AnimatorGraph PatientAnimatorGraph();

// ---- The close-up face (the mouth opening centred on the origin, the face looking toward +z) ----

// "Face_01".."Face_18" (skin gradient with cheeks) and "Lips_01".."Lips_18".
void RegisterFaceTextures(engine::TextureLibrary& library = engine::TextureLibrary::global());
std::string FaceTextureName(int index); // index 0..17
std::string LipsTextureName(int index);

// The face shell around the mouth opening (about 2.2 m wide at this scale, the opening 0.56 x 0.34).
engine::Mesh MakeFaceMesh();
// A soft ring of lips around the opening.
engine::Mesh MakeLipsMesh();
// "face" and "lips" parts textured for patient `index`.
ArtPart MakeCloseUpFace(int index);
ArtPart MakeCloseUpLips(int index);

// The decoration object's name for a face type: "Moustache", "BigBeard", "BlueMoustache", "GreyBeard",
// "ChinSpot", "brownMoustache"; empty for Plain.
std::string_view DecorationName(FaceType type);
// The close-up decoration (inactive, as the scene starts); an empty part for Plain.
ArtPart MakeDecoration(FaceType type);
// The decoration's hair colour (blue moustache blue, grey beard grey, brown moustache brown...).
glm::vec4 DecorationColour(FaceType type);
// All six, in FaceType order.
std::vector<ArtPart> MakeDecorations();
// "Sad" or "Happy": eyes and brows over the face.
ArtPart MakeExpression(bool happy);

} // namespace art
