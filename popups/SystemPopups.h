// Puts the shop, the limited offer, the coin-gain popup, the settings with the language, the
// cloud-load question and the terms consent into the scenes' template tables, and the world map's
// settings, shop and coin-shop buttons onto its top bar; adds the driver's "settings" and "shop"
// dump sections. The app calls it once at start.
#pragma once

void RegisterSystemPopups();
