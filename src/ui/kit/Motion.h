#pragma once

#include "core/Prelude.h"
#include "engine/anim/Animator.h"
#include "engine/widgets/Particles.h"

/// The usual entrances, exits and effects. Each tween can be played alone or put into a clip.
namespace kit {

/// Each undoes the exit of the same kind.
Tween PopIn(Node& node, Seconds delay = 0s);
Tween FadeIn(Node& node, Seconds delay = 0s);
Tween SlideIn(Node& node, Vec2 from, Seconds delay = 0s);

/// These end invisible.
Tween PopOut(Node& node);
Tween FadeOut(Node& node);
Tween SlideOut(Node& node, Vec2 to);

/// Endless: a breath in the scale, a drift in the offset. With `steps`, each goes that many steps each way, so that a
/// moving layer (`Node::SetMoving`) draws each of them from a picture, and the frames between two steps are the same.
Tween Pulse(Node& node, float amount = 0.05f, int steps = 0);
Tween Hover(Node& node, float height = 8, int steps = 0);

/// Gives a panel the clips "show" and "hide", in which `content` pops in and out.
void AddPopClips(Node& panel, Node& content);

/// A slowly turning sunburst, for behind a prize.
Node& Rays(Node& parent, float size);
/// A round light of the glow's picture, in the middle of a sunburst.
struct Glow {
  float size = 0;
  Color color = kWhite;
};
/// The same with a glow over its middle, drawn as one picture: the glow is round, so it looks the same at every turn,
/// and a step of the turn draws the rays once, not the rays and the glow over them again. That picture is made on a
/// worker the first time; until it comes, a frame or two later, the glow is a picture of its own over the rays.
Node& Rays(Node& parent, float size, Glow glow);
/// Sparkles flying from a point of the world. They clear up after themselves.
void Sparkle(Node& parent, Vec2 world, int count = 14, float reach = 260);
/// Glints that come and go within a box for as long as it shows.
Particles& Twinkle(Node& parent, Vec2 size);
/// A shower of paper over the screen. It clears up after itself.
Particles& Confetti(Node& parent);

}  // namespace kit
