#pragma once

#include "platform/base/named_enum.h"

NAMED_ENUM(TaskType, WorldTask, MainTask, MainTaskUnlimited, DailyTask, DailyTimerTask,
           DailyVideoTask, MultiTask, TournamentTask, CrossPromoTask, TrainTask);

/// How the board marks an item that something asks for; a higher mark wins.
NAMED_ENUM(ItemRequirementState, NoNeeded, HalfComplete, TrainRequirement, FullComplete,
           MixerComplete, BubbleComplete = 100);

/// The characters who ask for items beside the board.
NAMED_ENUM(BoardTaskHero, HeroDirurada, HeroDiri, HeroZidavi, HeroRuvodo, HeroZoriv, HeroNancy,
           HeroGeorge, HeroLily, HeroHanako, HeroJulian, HeroKelly, HeroTilda);

NAMED_ENUM(EpisodeTaskType, RoomDecoration = 1, Makeup, Clothes, Reveal);

NAMED_ENUM(TaskPrizesDestination, PendingItems, TasksPopUp);
