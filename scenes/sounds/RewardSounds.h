// The sounds of progress and reward: task changes, chimes, fanfares, coins, and the button click.
#pragma once

#include "scenes/sounds/SoundSynth.h"

namespace sounds {

Samples taskChange();           // a rising whoosh that lands on two bright notes
Samples bubblePop();            // a small rising pop
Samples resultReveal();         // soft drum, confetti burst and sparkles
Samples levelCompleteFanfare(); // arpeggio up to a warm major chord
Samples gemChime();             // a bright glassy run up and twinkles: a jewel set on a tooth
Samples toothDoneChime();       // two quick rising chime notes
Samples payoutCoins();          // a cascade of coins and a register bell
Samples coinCollect();          // the classic two-tone coin
Samples buttonClick();          // a short wooden tick

} // namespace sounds
