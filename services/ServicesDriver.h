// The services as the scripted driver reaches them: "buy" starts a purchase as the shop's
// buttons do, "show_ad" asks the ad facade as the game's ad buttons do, "service" steers a
// stand-in ("set") or calls the game side of a service as its screen would ("call"), and the
// "services" dump section shows every stand-in's state and journal with the game side's state.
#pragma once

void RegisterServicesDriver();
