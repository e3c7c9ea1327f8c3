#pragma once

#include "app/widgets/backward_timer.h"
#include "app/widgets/gg_button.h"
#include "framework/subjects/subject_context.h"

class MapScene;

/// The Gems Bank's sticker on the map, counting down to the bank's end or to the next bank.
class PiggyEventSticker : public Component {
public:
    static Ref<PiggyEventSticker> create(SceneObject& parentWidget);
    /// Refreshes the map's sticker, or makes it in the next free place while a bank runs.
    static void createOrRefresh(MapScene& map);

    void refreshPiggyEventIcon();

private:
    void onFirstFrame() override;
    void show();
    void hide();
    void onPiggyEventFinished();
    void setTimer();
    void onPiggyBankClick();

    Child<GGButton> piggyButton_{this};
    Child<BackwardTimer> piggyBackwardTimer_{this};
    ManualSubjectContext context_;
};
