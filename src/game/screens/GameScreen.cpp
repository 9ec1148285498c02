#include "game/screens/GameScreen.h"

#include <cstdio>

#include "game/screens/ScreenAnimation.h"

void GameScreen::OnEnable() {
    if (MyAnimationType == ScreenAnimations::None) return;
    if (!MyRectTransform) {
        std::fprintf(stderr, "GameScreen: %s has an entry animation but no MyRectTransform to animate\n",
                     GameScreensName(MyName));
        return;
    }
    if (MyAnimationType == ScreenAnimations::ScaleScreen) {
        ScreenAnimation::ScaleScreen(MyRectTransform.get(), TimeToAnimate, StartingValue, EndingValue, MyTweenType);
    } else if (MyAnimationType == ScreenAnimations::MoveScreen) {
        ScreenAnimation::MoveScreen(MyRectTransform.get(), TimeToAnimate, StartingValue, EndingValue, MyTweenType);
    }
}
