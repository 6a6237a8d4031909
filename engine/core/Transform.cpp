/*
 * Keeps each object's placement relative to its parent and derives the world placement on demand.
 * Local setters mark the subtree dirty, and localToWorldMatrix rebuilds a dirty matrix from the
 * parent's when it is next read. World setters convert into the parent's space and go through the
 * local ones, so changes reach the same dirty marking. Parent and child links are kept in step by
 * SetParent and DetachFromParent.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"

namespace engine {

void Transform::MarkDirty() {
  worldDirty_ = true;
  ++version_;
  // Descends even into children already dirty, because their version_ must change on every move
  // for those that compare it.
  for (Transform* child : children_) child->MarkDirty();
}

void Transform::SetLocalPosition(const Vector3& position) {
  localPosition_ = position;
  MarkDirty();
}

void Transform::SetLocalRotation(const Quaternion& rotation) {
  localRotation_ = glm::normalize(rotation);
  MarkDirty();
}

void Transform::SetLocalScale(const Vector3& scale) {
  localScale_ = scale;
  MarkDirty();
}

const Matrix4& Transform::localToWorldMatrix() const {
  if (worldDirty_) {
    // Applied right to left: scale, then rotation, then translation.
    Matrix4 local = glm::translate(Matrix4{1.0f}, localPosition_) * glm::mat4_cast(localRotation_) *
                    glm::scale(Matrix4{1.0f}, localScale_);
    // Recursing through the parent refreshes any dirty ancestors first.
    localToWorld_ = parent_ ? parent_->localToWorldMatrix() * local : local;
    worldDirty_ = false;
  }
  return localToWorld_;
}

Vector3 Transform::position() const { return Vector3(localToWorldMatrix()[3]); }

Quaternion Transform::rotation() const {
  return parent_ ? glm::normalize(parent_->rotation() * localRotation_) : localRotation_;
}

// Multiplies scales per axis and ignores rotation, so it is only approximate when a rotated child
// sits under an unevenly scaled parent.
Vector3 Transform::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale_ : localScale_; }

void Transform::SetPosition(const Vector3& position) {
  SetLocalPosition(parent_ ? Vector3(glm::inverse(parent_->localToWorldMatrix()) * Vector4(position, 1.0f)) : position);
}

void Transform::SetRotation(const Quaternion& rotation) {
  SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * rotation : rotation);
}

void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
  SetPosition(position);
  SetRotation(rotation);
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
  return Vector3(localToWorldMatrix() * Vector4(local, 1.0f));
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
  return Vector3(glm::inverse(localToWorldMatrix()) * Vector4(world, 1.0f));
}

void Transform::LookAt(const Vector3& target, const Vector3& up) { SetRotation(LookRotation(target - position(), up)); }

void Transform::DetachFromParent() {
  if (!parent_) return;
  // From the back: a subtree being freed leaves its parents' lists last child first, in O(1) each.
  auto& siblings = parent_->children_;
  const auto found = std::find(siblings.rbegin(), siblings.rend(), this);
  // A reverse iterator's base() is one element further on, so stepping once more before converting
  // lands on the found element itself.
  if (found != siblings.rend()) siblings.erase(std::next(found).base());
  parent_ = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  // IsChildOf walks up from the new parent; refusing one inside this subtree prevents a cycle, on
  // which the upward walks would never end.
  if (parent == parent_ || parent == this || (parent && parent->IsChildOf(*this))) return;
  // World values must be read before parent_ changes, since they are computed through it.
  const Vector3 worldPosition = position();
  const Quaternion worldRotation = rotation();
  const Vector3 worldScale = lossyScale();
  DetachFromParent();
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (worldPositionStays) {
    // World scale 2 under a parent of scale 4 gives local scale 0.5. This direct write needs no
    // MarkDirty of its own, as the two setters below do it.
    localScale_ = parent_ ? worldScale / parent_->lossyScale() : worldScale;
    SetRotation(worldRotation);
    SetPosition(worldPosition);
  } else {
    MarkDirty();
  }
  // Comes last, so activation callbacks see the new parent and the final placement.
  gameObject_.OnParentChanged();
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  const auto& siblings = parent_->children_;
  return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  // Clamped after removal, so the limit is the end of the remaining list: with 3 children, index 5
  // becomes 2, the last place. SetAsLastSibling relies on this when it passes the full count.
  index = std::clamp(index, 0, static_cast<int>(siblings.size()));
  siblings.insert(siblings.begin() + index, this);
}

void Transform::SetAsLastSibling() {
  if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

Transform* Transform::Find(std::string_view path) const {
  const size_t slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  for (Transform* child : children_) {
    if (child->gameObject().name() != head) continue;
    if (slash == std::string_view::npos) return child;
    // When the rest of the path fails under this child, the search goes on to later siblings of
    // the same name.
    if (Transform* found = child->Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t != nullptr; t = t->parent_) {
    // The walk starts at this transform, so it counts as a child of itself.
    if (t == &ancestor) return true;
  }
  return false;
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

}  // namespace engine
