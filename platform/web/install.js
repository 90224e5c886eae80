// Offline play: the page's service worker (sw.js, from serviceworker.js) keeps its files. It is registered once the
// window is shown and the page has loaded, so that its download of the page's files never competes with the first
// board's. A browser without service workers, a page opened from a file, or a registration refused (a private
// window, a server without HTTPS) leave the game as it is, online only, and say nothing: the game plays on.
if ('serviceWorker' in navigator && /^https?:$/.test(location.protocol)) {
  new PerformanceObserver(function (marks, observer) {
    if (!marks.getEntriesByName('plimsa-ready').length) return;
    observer.disconnect();
    var register = function () { navigator.serviceWorker.register('sw.js').catch(function () {}); };
    if (document.readyState === 'complete') register();
    else addEventListener('load', register, {once: true});
  }).observe({type: 'mark', buffered: true});
}
