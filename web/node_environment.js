// Runs before the headless driver starts in node: the process's environment becomes the
// program's, so LANG and the driver's settings reach it as they do on the desktop.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  for (var name in process.env) ENV[name] = process.env[name];
});
