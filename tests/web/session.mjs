// The set-up every browser test file shares: its page folder served on 127.0.0.1 and one browser (the engine
// PLIMSA_BROWSER names) for all its tests, both ended after the last.
import {before, after} from 'node:test';

import {serve, launch, openPage} from './harness.mjs';

// folderVariable names the environment variable that CTest sets to the page folder: the game's own page, or the
// tests' build of it with its hooks.
export function pageSession(folderVariable) {
  const session = {
    server: null,
    browser: null,
    // Opens the page at a device pixel ratio or on an emulated device, ready to play.
    open(view = 1) {
      return openPage(session.browser, session.server.url, view);
    },
  };
  before(async () => {
    session.server = await serve(process.env[folderVariable]);
    session.browser = await launch();
  });
  after(async () => {
    await session.browser?.close();
    await session.server?.close();
  });
  return session;
}
