#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/scene/Rendering.h"

namespace pz {

// One animated property of one object, addressed from the animator's object
// by a child path ("" for the object itself).
struct AnimationTrack {
    enum class Property { Position, Rotation, Scale, Active, Sprite };
    struct Key {
        float time = 0;
        Vector3 value;       // Position, Rotation, Scale; Active uses x != 0
        std::string sprite;  // Sprite: the object's SpriteRenderer, else its Image
    };
    std::string path;
    Property property = Property::Position;
    std::vector<Key> keys;  // put in time order by Animator::AddClip
};

// A keyframe clip authored by a scene builder. Vectors interpolate linearly
// between keys; visibility and sprites hold the last key reached.
struct AnimationClip {
    std::string name;
    float length = 1;
    bool loop = false;
    std::vector<AnimationTrack> tracks;
};

// Samples a track at time t (clamped to its keys).
AnimationTrack::Key SampleTrack(const AnimationTrack& track, float t);

// Plays named states; each state is a clip. Advances on the game clock.
class Animator : public Component {
public:
    void AddClip(AnimationClip clip);
    bool HasState(const std::string& state) const { return clips_.count(state) != 0; }
    // Starts a state from its beginning; an unknown name logs a warning and keeps the current one.
    void Play(const std::string& state);
    const std::string& currentState() const { return current_; }
    bool isPlaying() const { return !current_.empty() && (looping() || time_ < length()); }
    float speed = 1;

    void LateUpdate() override;

private:
    void Apply();
    bool looping() const;
    float length() const;
    std::map<std::string, AnimationClip> clips_;
    std::string current_;
    float time_ = 0;
};

// A sprite particle effect; the front end simulates and draws the particles.
class ParticleSystem : public Component {
public:
    Sprite sprite;
    float rate = 20;        // particles a second
    float lifetime = 1;     // seconds
    float speed = 120;      // pixels a second
    float size = 24;        // pixels
    float spread = 360;     // degrees around `direction`
    float direction = 90;   // degrees, 90 is up
    float gravity = 0;      // pixels a second squared, downward
    Color color;
    bool loop = true;
    float duration = 1;     // seconds of emission when not looping
    int sortingOrder = 10;

    void Play();
    void Stop();
    bool isPlaying() const { return playing_; }
    unsigned playSerial() const { return serial_; }

private:
    bool playing_ = false;
    unsigned serial_ = 0;
};

}  // namespace pz
