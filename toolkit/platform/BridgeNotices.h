#pragma once

// Qt's accessibility bridge warns on the error stream of every AT-SPI request it does not serve,
// whenever a screen reader runs: Qt 6.8 does for Orca 48's listening for windows being destroyed
// ("Subscription string not handled") and for its every reading of a value's text ("does not
// implement"). The requests are answered as not served all the same; the warnings tell the user
// of nothing the program does wrong or could do otherwise, so these two kinds go unprinted.
// Every other message goes on to the handler that was in place.
void QuietUnservedBridgeRequests();
