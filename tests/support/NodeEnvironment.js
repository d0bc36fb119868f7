// The wasm test programs see the environment node runs them with
// (WM_ASSETS_DIR and the others the native tests read).
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  if (typeof process !== 'undefined' && process.env) Object.assign(ENV, process.env);
});
