// SDL's audio and timer code calls emscripten helpers that nothing else pulls into the build;
// emscripten's own SDL port adds them likewise. Listed as dependencies of one included function.
mergeInto(LibraryManager.library, {
  driftline_sdl_helpers__deps: ['$autoResumeAudioContext', '$dynCall'],
  driftline_sdl_helpers: function () {},
});
