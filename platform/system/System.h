#pragma once

namespace platform {

// Starts the host's video and event services. False (with the reason logged) on failure.
bool startVideo();
void stopVideo();

} // namespace platform
