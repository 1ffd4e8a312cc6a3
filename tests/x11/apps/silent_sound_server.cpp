// Runs the never-answering sound server for the X11 tests until killed.
// Usage: silent_sound_server <socket path>
#include "SilentSoundServer.h"

#include <csignal>
#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: silent_sound_server <socket path>\n");
        return 2;
    }
    std::signal(SIGPIPE, SIG_IGN);
    SilentSoundServer server(argv[1]);
    if (!server.listening()) {
        std::perror("silent_sound_server");
        return 1;
    }
    server.wait();
    return 0;
}
