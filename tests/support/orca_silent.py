"""Runs Orca with a speech server that says nothing and writes each string Orca hands to speech, one a line, to the
file that PLIMSA_SPEECH_LOG names. A test machine has no sound device, and speech-dispatcher without one hangs on
the second utterance: Orca's hang guard then ends Orca. Orca's own debug file, if asked for, is written line by
line, so that it is whole however Orca ends.

Usage: python3 orca_silent.py [orca arguments]   (e.g. -u SETTINGS_DIR --debug-file FILE.debug)
"""
import builtins
import importlib.util
import os
import sys
import types

ORCA = "/usr/bin/orca"
_open = builtins.open
_speech_log = _open(os.environ["PLIMSA_SPEECH_LOG"], "a", buffering=1, encoding="utf-8")


def _line_buffered_open(file, mode="r", *args, **kwargs):
    if mode == "w" and not args and "buffering" not in kwargs and str(file).endswith(".debug"):
        kwargs["buffering"] = 1
    return _open(file, mode, *args, **kwargs)


builtins.open = _line_buffered_open


def _say(what):
    _speech_log.write(" ".join(str(what).split()) + "\n")


def _silent_factory():
    from orca import speechserver

    class SpeechServer(speechserver.SpeechServer):
        """Orca's speech server interface, in the names of older releases (camelCase) and newer (snake_case)."""

        _instance = None

        @staticmethod
        def getFactoryName():
            return "silent"

        @staticmethod
        def getSpeechServers():
            return [SpeechServer.getSpeechServer()]

        @staticmethod
        def getSpeechServer(info=None):
            if SpeechServer._instance is None:
                SpeechServer._instance = SpeechServer()
            return SpeechServer._instance

        @staticmethod
        def shutdownActiveServers():
            pass

        def getInfo(self):
            return ["silent", "silent"]

        def getVoiceFamilies(self):
            return []

        def speak(self, text=None, acss=None, interrupt=True):
            if text:
                _say(text)

        def speakCharacter(self, character, acss=None):
            _say(character)

        def speakKeyEvent(self, event, acss=None):
            pass

        get_factory_name = getFactoryName
        get_speech_servers = getSpeechServers
        get_speech_server = getSpeechServer
        shutdown_active_servers = shutdownActiveServers
        get_info = getInfo
        get_voice_families = getVoiceFamilies
        speak_character = speakCharacter
        speak_key_event = speakKeyEvent

    module = types.ModuleType("orca.speechdispatcherfactory")
    module.SpeechServer = SpeechServer
    return module


class _Finder:
    """Hands Orca the silent server where it imports its speech-dispatcher one."""

    def find_spec(self, name, path=None, target=None):
        if name != "orca.speechdispatcherfactory":
            return None

        class Loader:
            def create_module(self, module_spec):
                return _silent_factory()

            def exec_module(self, module):
                pass

        return importlib.util.spec_from_loader(name, Loader())


sys.meta_path.insert(0, _Finder())
sys.argv[0] = ORCA
# Orca's launcher refuses to start while any other process of this user is named orca, and renames itself orca, so
# that another user's "orca --replace" would end it: this Orca lives in a session of its own and keeps out of both.
script = {"__name__": "orca_launcher", "__file__": ORCA}
exec(compile(_open(ORCA).read(), ORCA, "exec"), script)
for name in ("otherOrcas", "other_orcas"):
    if name in script:
        script[name] = lambda: []
for name in ("setProcessName", "set_process_name"):
    if name in script:
        script[name] = lambda *args: None
if "main" in script:
    sys.exit(script["main"]())
# A launcher of another shape runs as it is.
exec(compile(_open(ORCA).read(), ORCA, "exec"), {"__name__": "__main__", "__file__": ORCA})
