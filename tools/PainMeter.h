// The in-level pain meter, the screen controller's pain bar: the tools raise it while they hurt and let it
// fall otherwise. Without a screen controller (or its bar) every operation does nothing and the meter reads
// 0.
#pragma once

namespace PainMeter {

// The bar's fill, 0 to 1.
float Read();
// Moves the fill towards 1 by at most perSecond × the frame time.
void Rise(float perSecond);
// Moves the fill towards 0 by at most the frame time: 1 per second.
void Fall();
// Empties the meter at once.
void Clear();
// Shows the meter's frame, the bar's parent.
void LightFrame();

} // namespace PainMeter
