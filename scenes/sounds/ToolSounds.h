// The sounds of the dentist's tools: scraping, drilling, filling, painting, pliers and braces.
#pragma once

#include "scenes/sounds/SoundSynth.h"

namespace sounds {

// Loops (seamless, start on a quiet sample).
Samples scrubLoop();       // bristles scrubbing back and forth
Samples polisherHumLoop(); // the scraper's small motor under the scrubbing
Samples grindLoop();       // burr grinding against enamel
Samples fillingLoop();     // soft paste squeezing in, with little bubbles
Samples paintBrushLoop();  // airy brush strokes
Samples drillWhineLoop();  // the drill's motor whine

// One-shots.
Samples pliersGrip();      // pliers close on a tooth
Samples pullCreak();       // the tooth creaking as it is pulled
Samples finalPullStrain(); // higher, rising strain for the last push
Samples braceSnap();       // a bracket clicking into place

} // namespace sounds
