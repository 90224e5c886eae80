// The page's service worker, served as sw.js beside index.html: it keeps the page's files, so that the game opens
// and plays with no network, installed or not. The page's build writes two constants above this text: PageFiles,
// the page's files as the page asks for them ("./" for index.html, the others with a hash of their content in their
// names), and PageVersion, a hash of that list, index.html and the manifest, which changes with any of the files. A
// new build thus makes a new worker, which the browser installs on the next visit.
const Cache = `plimsa-${PageVersion}`;

// The files are fetched again from the server, past the HTTP cache: an index.html or manifest kept there from an
// older build would otherwise be stored beside this build's files. Once all are stored, this worker takes over at
// once rather than after every tab of the page has closed: a page already open has loaded every file it needs.
self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(Cache)
    .then((cache) => cache.addAll(PageFiles.map((file) => new Request(file, {cache: 'no-cache'}))))
    .then(() => self.skipWaiting()));
});

// The older builds' files go; the page that installed this worker is served by it from now on.
self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name.startsWith('plimsa-') && name !== Cache)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

// The page's files from the store, anything else from the network.
self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith(caches.match(event.request, {cacheName: Cache})
    .then((stored) => stored || fetch(event.request)));
});
