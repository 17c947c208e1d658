#pragma once
// What the sample site needs to know besides its content: the fixed query values every district
// and forum-login request must carry, the fixed forum account of the login address, the address
// its rows point at and where generated media (the video stream) is kept. The defaults are the
// ones the run command and the tests use.

#include <string>

namespace devserver {

struct SampleSiteOptions {
    std::string dataDir;  // the sample folder (resources/sample/)
    std::string sig = "4817203956";
    std::string appKey = "7302615849";
    std::string forumAccountUsername = "gxq_mobile";
    std::string forumAccountPassword = "Yc2013Forum";
    // The app keys the microblog stand-ins' logins accept.
    std::string sinaAppKey = "2603917458";
    std::string tencentAppKey = "801357924";
    // The address rows and pages point at; "" means the server's own base URL.
    std::string publicBaseUrl;
    // Where the video stream's playlist and segments are made (with ffmpeg, once); "" means
    // $XDG_CACHE_HOME/district-devserver (or ~/.cache/district-devserver).
    std::string cacheDir;
};

}  // namespace devserver
