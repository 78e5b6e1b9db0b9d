// Paints the patients' list pictures: backdrop, shoulders in the shirt colour, the head, its hair by style,
// eyes, cheeks, a smile and the decoration.
#include "scenes/art/PortraitArt.h"

#include <algorithm>
#include <cstdio>

#include "scenes/art/ArtPart.h"
#include "scenes/art/ClinicArt.h"
#include "scenes/art/Painter.h"

namespace art {

namespace {

// Paints portraits as stacks of shapes given by signed distances: a later shape covers an earlier
// one, so the order of the calls decides what hides what. In the shape functions max intersects
// two areas, and a negated distance cuts one out. A patient's look gives the colours and sizes,
// hair is painted in two passes around the head, and the face type adds a last layer. The Ensure
// functions paint a picture only when the library lacks its name. Positions are in pixels for a
// 160 by 160 canvas with y pointing down, so changing this size alone does not rescale the
// drawing.
constexpr int kSize = 160;

// Each patient's backdrop, cycling through the screens' soft accents.
glm::vec4 backdropFor(int index) {
    // The 6 in the modulo below must match the length of this table; index 7 gives 7 % 6 = 1, the
    // second tint. The index must not be negative, since % would then give a negative subscript.
    static const int kTints[] = {0xCFF3E8, 0xD6E8FF, 0xFFE1DC, 0xFFF0C2, 0xE8DEFF, 0xDDF5D0};
    return rgb(kTints[index % 6]);
}

// Runs twice per portrait: with behind true before the head is painted, and with behind false
// after it. Each style decides which pass it uses, and the switch has no default, so a style
// without a case gets no hair at all.
void paintHair(Painter& p, HairStyle style, glm::vec2 head, float r, glm::vec4 hair, bool behind) {
    // Captured by value, so the cap can be handed to the painter as a shape of its own. The max
    // keeps the part of the circle that lies above a horizontal hairline.
    auto cap = [=](glm::vec2 q) {
        // The top half of the head and a little more.
        return std::max(circle(q, head + glm::vec2(0, -r * 0.08f), r * 1.06f), q.y - (head.y - r * 0.15f));
    };
    switch (style) {
    case HairStyle::Bald:
        if (!behind)
            p.shape(
                [=](glm::vec2 q) {
                    return ellipse(q, head + glm::vec2(0, -r * 0.55f), {r * 0.5f, r * 0.2f});
                },
                rgb(0xFFFFFF, 0.25f), 3.0f);
        return;
    case HairStyle::Long:
    case HairStyle::Bob:
        if (behind) {
            // The centre moves down by half of any growth in drop and the half height grows by the
            // same half, so the top edge stays 0.9 r above the head's centre. The bottom edge
            // lands at drop + 0.1: 1.45 r below the centre for Long and 0.95 r for Bob.
            const float drop = style == HairStyle::Long ? 1.35f : 0.85f;
            p.shape(
                [=](glm::vec2 q) {
                    return roundedBox(q, head + glm::vec2(0, r * (drop - 1.0f) * 0.5f + r * 0.1f),
                                      {r * 1.12f, r * (0.5f + drop * 0.5f)}, r * 0.6f);
                },
                hair);
        } else {
            p.shape(cap, hair);
        }
        return;
    case HairStyle::Ponytail:
    case HairStyle::Bun:
        if (behind) {
            // The ball overlaps the head's outline, and the head painted later hides the inner
            // part. The ponytail ball spans 0.63 r to 1.47 r sideways, so only what lies past the
            // head's edge shows.
            const glm::vec2 at = style == HairStyle::Bun ? head + glm::vec2(0, -r * 1.15f)
                                                         : head + glm::vec2(r * 1.05f, r * 0.1f);
            p.shape([=](glm::vec2 q) { return circle(q, at, r * 0.42f); }, hair);
        } else {
            p.shape(cap, hair);
        }
        return;
    case HairStyle::Spiky:
        if (behind) return;
        p.shape(cap, hair);
        for (int i = -2; i <= 2; ++i) {
            // Five strokes fan out from the cap: i = 0 stands straight, while i = 2 starts 0.72 r
            // to the side and ends 0.84 r out.
            const glm::vec2 base = head + glm::vec2(static_cast<float>(i) * r * 0.36f, -r * 0.8f);
            p.shape(
                [=](glm::vec2 q) {
                    return capsule(q, base, base + glm::vec2(static_cast<float>(i) * r * 0.12f, -r * 0.42f),
                                   r * 0.12f);
                },
                hair);
        }
        return;
    case HairStyle::Curly:
        if (behind) return;
        for (int i = 0; i < 7; ++i) {
            // The angles run from pi to two pi, where the sine is zero or negative, which is
            // upward here. So i = 0 sits at the left of the head, i = 3 on top and i = 6 at the
            // right.
            const float a = 3.14159265f * (1.0f + static_cast<float>(i) / 6.0f);
            const glm::vec2 at = head + glm::vec2(std::cos(a), std::sin(a)) * r * 0.92f;
            p.shape([=](glm::vec2 q) { return circle(q, at, r * 0.34f); }, hair);
        }
        return;
    case HairStyle::Short:
        if (behind) return;
        p.shape(cap, hair);
        return;
    }
}

} // namespace

std::string PortraitTextureName(int index) {
    char name[32];
    // Index 0 becomes "Portrait_01". The width of two is a minimum, so index 99 gives
    // "Portrait_100", which still fits the buffer.
    std::snprintf(name, sizeof name, "Portrait_%02d", index + 1);
    return name;
}

engine::TextureImage PaintPatientPortrait(int index, FaceType type) {
    const PatientLook look = PatientLookFor(index);
    Painter p(kSize, kSize);
    const glm::vec4 ink = rgb(0x2B2233);
    // The canvas starts transparent, so the corners outside the round backdrop stay see-through.
    p.fill([](glm::vec2) { return glm::vec4(0.0f); });
    p.shape([&](glm::vec2 q) { return circle(q, glm::vec2(80, 80), 78.0f); },
            [&](glm::vec2 q) { return mix(backdropFor(index), rgb(0xFFFFFF), 0.45f - q.y / 400.0f); });

    // Bigger heads of the 3-D patients read bigger here too.
    const float r = 36.0f * std::clamp(look.headSize / 0.2f, 0.95f, 1.1f);
    // The clamp keeps r between 34.2 and 39.6; a head size of 0.21 gives a ratio of 1.05 and r =
    // 37.8. The facial features are placed and sized in multiples of r around this centre, so they
    // grow with the head.
    const glm::vec2 head(80, 70);

    // Shoulders in the shirt colour, clipped to the backdrop.
    p.shape(
        [&](glm::vec2 q) {
            // The ellipse reaches down to y = 208 while the backdrop ends at 158, hence the
            // intersection. The clamp holds the shoulder half width between 44.8 and 72.8 pixels.
            return std::max(
                ellipse(q, glm::vec2(80, 160), glm::vec2(56.0f * std::clamp(look.bodyWidth, 0.8f, 1.3f), 48)),
                circle(q, glm::vec2(80, 80), 78.0f));
        },
        look.shirt);
    // The neck goes over the shirt and under the head, which hides the neck's upper end.
    p.shape(
        [&](glm::vec2 q) {
            return roundedBox(q, head + glm::vec2(0, r * 1.05f), {r * 0.28f, r * 0.3f}, 4.0f);
        },
        look.skin);

    paintHair(p, look.hairStyle, head, r, look.hair, true);
    p.shape([&](glm::vec2 q) { return ellipse(q, head, glm::vec2(r, r * 1.02f)); }, look.skin);
    paintHair(p, look.hairStyle, head, r, look.hair, false);

    for (float side : {-1.0f, 1.0f}) {
        const glm::vec2 eye = head + glm::vec2(side * r * 0.36f, -r * 0.02f);
        p.shape([&](glm::vec2 q) { return ellipse(q, eye, glm::vec2(r * 0.12f, r * 0.16f)); }, ink);
        // The glint's offset is not multiplied by side, so both eyes catch the light from the same
        // upper left direction.
        p.shape([&](glm::vec2 q) { return circle(q, eye + glm::vec2(-r * 0.03f, -r * 0.06f), r * 0.05f); },
                rgb(0xFFFFFF));
        p.shape(
            [&](glm::vec2 q) {
                return ellipse(q, head + glm::vec2(side * r * 0.58f, r * 0.3f),
                               glm::vec2(r * 0.16f, r * 0.1f));
            },
            rgb(0xFF8FAB, 0.6f), 3.0f);
    }
    // A smile under a small nose.
    p.shape([&](glm::vec2 q) { return circle(q, head + glm::vec2(0, r * 0.2f), r * 0.08f); },
            mix(look.skin, ink, 0.18f));
    // The angles 0.5 and 2.64 lie evenly around half of pi, which points down when y grows
    // downward, so the arc curves as a smile.
    p.shape(
        [&](glm::vec2 q) { return arc(q, head + glm::vec2(0, r * 0.3f), r * 0.3f, 0.5f, 2.64f, r * 0.07f); },
        rgb(0xC2185B));

    if (type != Characters::Plain) {
        const glm::vec4 hair = DecorationColour(type);
        switch (type) {
        case Characters::BigBeard:
        case Characters::GreyBeard:
            p.shape(
                [&](glm::vec2 q) {
                    // The second ellipse is cut out of the first to leave an opening around the
                    // mouth. The beard is painted after the smile and would otherwise cover it.
                    return std::max(
                        ellipse(q, head + glm::vec2(0, r * 0.55f), glm::vec2(r * 0.85f, r * 0.6f)),
                        -ellipse(q, head + glm::vec2(0, r * 0.35f), glm::vec2(r * 0.45f, r * 0.22f)));
                },
                hair);
            break;
        case Characters::ChinSpot:
            p.shape([&](glm::vec2 q) { return circle(q, head + glm::vec2(r * 0.2f, r * 0.78f), r * 0.08f); },
                    hair);
            break;
        // Every type without a case above ends up here, so a new face type is drawn with a
        // moustache until it gets its own case.
        default: // the moustaches
            for (float side : {-1.0f, 1.0f})
                p.shape(
                    [&](glm::vec2 q) {
                        return ellipse(q, head + glm::vec2(side * r * 0.2f, r * 0.3f),
                                       glm::vec2(r * 0.24f, r * 0.09f));
                    },
                    hair);
            break;
        }
    }
    return p.finish();
}

// Uses the same layout as a patient but with a fixed head size; the flag changes the skin, hair
// and backdrop colours, the hairline and whether there is hair behind the head.
engine::TextureImage PaintDentistPortrait(bool male) {
    Painter p(kSize, kSize);
    const glm::vec4 ink = rgb(0x2B2233);
    const glm::vec4 skin = rgb(male ? 0xF1C27D : 0xFFD9C0);
    const glm::vec4 hair = rgb(male ? 0x5B3A1E : 0x7A3B1E);
    p.fill([](glm::vec2) { return glm::vec4(0.0f); });
    p.shape([&](glm::vec2 q) { return circle(q, glm::vec2(80, 80), 78.0f); },
            [&](glm::vec2 q) {
                return mix(rgb(male ? 0xD6E8FF : 0xFFE1DC), rgb(0xFFFFFF), 0.45f - q.y / 400.0f);
            });
    const float r = 36.0f;
    const glm::vec2 head(80, 70);
    // Clips a shape to the backdrop circle, as the coat and shirt reach beyond what should show.
    auto inside = [](glm::vec2 q, float d) { return std::max(d, circle(q, glm::vec2(80, 80), 78.0f)); };
    // The white coat with a mint shirt in its collar.
    p.shape([&](glm::vec2 q) { return inside(q, ellipse(q, glm::vec2(80, 162), glm::vec2(60, 50))); },
            rgb(0xFFFFFF));
    p.shape(
        [&](glm::vec2 q) { return inside(q, roundedBox(q, glm::vec2(80, 128), glm::vec2(14, 22), 6.0f)); },
        rgb(0x78D4BA));
    p.shape(
        [&](glm::vec2 q) {
            return roundedBox(q, head + glm::vec2(0, r * 1.05f), {r * 0.28f, r * 0.3f}, 4.0f);
        },
        skin);
    if (!male)
        p.shape(
            [&](glm::vec2 q) {
                return roundedBox(q, head + glm::vec2(0, r * 0.3f), {r * 1.12f, r * 1.05f}, r * 0.6f);
            },
            hair);
    p.shape([&](glm::vec2 q) { return ellipse(q, head, glm::vec2(r, r * 1.02f)); }, skin);
    // The hairline sits 0.35 r above the head's centre for the man and 0.2 r for the woman, so her
    // hair comes lower on the forehead. The mirror's band, at 0.45 r, lies within this hair and
    // has to be painted after it.
    p.shape(
        [&](glm::vec2 q) {
            return std::max(circle(q, head + glm::vec2(0, -r * 0.08f), r * 1.06f),
                            q.y - (head.y - r * (male ? 0.35f : 0.2f)));
        },
        hair);
    // The head mirror on its band.
    p.shape(
        [&](glm::vec2 q) {
            return capsule(q, head + glm::vec2(-r, -r * 0.45f), head + glm::vec2(r, -r * 0.45f), 3.0f);
        },
        rgb(0x9AA5B1));
    p.shape([&](glm::vec2 q) { return circle(q, head + glm::vec2(0, -r * 0.62f), r * 0.3f); }, rgb(0xE3EEF7));
    p.shape([&](glm::vec2 q) { return circle(q, head + glm::vec2(0, -r * 0.62f), r * 0.12f); },
            rgb(0x5AA9E6));
    for (float side : {-1.0f, 1.0f}) {
        const glm::vec2 eye = head + glm::vec2(side * r * 0.36f, r * 0.02f);
        p.shape([&](glm::vec2 q) { return ellipse(q, eye, glm::vec2(r * 0.12f, r * 0.16f)); }, ink);
        p.shape([&](glm::vec2 q) { return circle(q, eye + glm::vec2(-r * 0.03f, -r * 0.06f), r * 0.05f); },
                rgb(0xFFFFFF));
        p.shape(
            [&](glm::vec2 q) {
                return ellipse(q, head + glm::vec2(side * r * 0.58f, r * 0.32f),
                               glm::vec2(r * 0.16f, r * 0.1f));
            },
            rgb(0xFF8FAB, 0.6f), 3.0f);
    }
    p.shape(
        [&](glm::vec2 q) { return arc(q, head + glm::vec2(0, r * 0.32f), r * 0.3f, 0.5f, 2.64f, r * 0.07f); },
        rgb(0xC2185B));
    return p.finish();
}

void EnsureDentistPortraits(engine::TextureLibrary& library) {
    if (!library.contains(kDentistMaleTexture)) library.put(kDentistMaleTexture, PaintDentistPortrait(true));
    if (!library.contains(kDentistFemaleTexture))
        library.put(kDentistFemaleTexture, PaintDentistPortrait(false));
}

// The name depends on the index alone, so a picture already in the library stays as it is even if
// the patient's face type has changed since.
void EnsurePatientPortraits(const CharacterData& patients, engine::TextureLibrary& library) {
    // Taking the larger count covers a patient list longer than the art count as well as a shorter
    // one. Indices past the end of the list are painted as Plain, without reading the list.
    const int count = std::max<int>(kPatientArtCount, static_cast<int>(patients._characters.size()));
    for (int i = 0; i < count; ++i) {
        const std::string name = PortraitTextureName(i);
        if (library.contains(name)) continue;
        const FaceType type = i < static_cast<int>(patients._characters.size()) ? patients._characters[i].type
                                                                                : Characters::Plain;
        library.put(name, PaintPatientPortrait(i, type));
    }
}

} // namespace art
