// The Windows start-up comparison's floor: the least a window like the game's must do before its first paint. A bare
// Win32 window of the game's client size writes the texts the game writes first, each in the face and size the game
// resolves under Wine with the IPA fonts. It names the faces outright: choosing them is the game's own work, and
// part of what is measured against this floor.
// Built with PLIMSA_FLOOR_COMMON_CONTROLS it also loads common controls version 6, as the game's manifest and
// controls make it do, so that the comparison can tell that cost from the game's own.
#include "platform/win32/dpiapi.h"
#ifdef PLIMSA_FLOOR_COMMON_CONTROLS
#include <commctrl.h>
#endif

namespace {

struct Text {
    const wchar_t* Chars;
    const wchar_t* Face;
    int Height;  // as the game asks: negative the character height, positive the cell
    int Top;
};

const Text Texts[] = {
    // The form's face: the buttons, the labels and the one radio group without a font of its own.
    {L"開始　B 取る P 終了 X 個　点　点　１つだけ 取れる 取れない", L"IPAPGothic", -12, 8},
    // The other two radio groups' face.
    {L"サイズ 大 中 小 マーク数 ２ ４ ６", L"IPAMincho", -11, 56},
    // The board's face with the four marks of the first deal.
    {L"★●◆■", L"IPAMincho", 22, 104},
};

LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        for (const Text& text : Texts) {
            HFONT font = CreateFontW(text.Height, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, OUT_TT_PRECIS, 0,
                                     DEFAULT_QUALITY, DEFAULT_PITCH, text.Face);
            HGDIOBJ old = SelectObject(dc, font);
            TextOutW(dc, 8, text.Top, text.Chars, lstrlenW(text.Chars));
            SelectObject(dc, old);
            DeleteObject(font);
        }
        EndPaint(window, &paint);
        return 0;
    }
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

}  // namespace

int main()
{
    // As the game does, so that the floor runs wherever the game does.
    plat::win32::BecomeDpiAware();
#ifdef PLIMSA_FLOOR_COMMON_CONTROLS
    const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
#endif
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = Proc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = L"PlimsaFloor";
    RegisterClassW(&windowClass);
    RECT frame{0, 0, 537, 374};
    AdjustWindowRect(&frame, WS_OVERLAPPEDWINDOW, FALSE);
    HWND window = CreateWindowW(L"PlimsaFloor", L"floor", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                                frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr,
                                GetModuleHandleW(nullptr), nullptr);
    ShowWindow(window, SW_SHOWNORMAL);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return 0;
}
