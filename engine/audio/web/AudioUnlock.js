// Browsers start sound suspended until the page is touched: the first
// touch, click or key resumes every OpenAL context's audio.
(function () {
  if (typeof document === 'undefined') return;
  var events = ['touchstart', 'touchend', 'pointerdown', 'keydown'];
  function unlock() {
    var contexts = typeof AL !== 'undefined' && AL.contexts ? AL.contexts : [];
    var resumed = false;
    for (var id in contexts) {
      var context = contexts[id] && contexts[id].audioCtx;
      if (context && context.state !== 'running') context.resume();
      resumed = resumed || !!context;
    }
    if (resumed) events.forEach(function (e) { document.removeEventListener(e, unlock, true); });
  }
  events.forEach(function (e) { document.addEventListener(e, unlock, true); });
})();
